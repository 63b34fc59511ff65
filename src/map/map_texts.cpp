/*
 * Looks up the map's texts in a constant table with one row per key and one column per language.
 * The two-argument text finds the row by a linear search and picks the column by index; the
 * one-argument form reads MenuScriptFields::lng on each call, so a changed language shows at the
 * next lookup. The returned views point at string literals and stay valid while the program runs.
 */
#include "map/map_texts.hpp"

#include <array>

#include "career/menu_script_fields.hpp"

namespace tf::map {

namespace {

// The language index is used directly as the subscript of lang, so the column order must stay as
// it is.
struct Entry {
    Text key;
    std::array<std::string_view, 5> lang;  // en, ru, pt, fr, it
};

// Rows are found by key, so their order is free. A row with fewer than five strings still compiles
// and leaves the remaining languages empty.
constexpr Entry kTable[] = {
    {Text::MapButton, {"Map", "Карта", "Mapa", "Carte", "Mappa"}},
    {Text::CloseMap, {"Helm", "Штурвал", "Leme", "Barre", "Timone"}},
    {Text::PlotRoute,
     {"Plot route", "Проложить курс", "Traçar rota", "Tracer la route", "Traccia rotta"}},
    {Text::ClearRoute,
     {"Clear route", "Стереть курс", "Apagar rota", "Effacer la route", "Cancella rotta"}},
    {Text::CentreOnBoat,
     {"To the boat", "К лодке", "Ao submarino", "Vers le sous-marin", "Al sommergibile"}},
    {Text::TimeCaption, {"Time", "Время", "Tempo", "Temps", "Tempo"}},
    {Text::ZoomCaption, {"Scale", "Масштаб", "Escala", "Échelle", "Scala"}},
    {Text::ShoalAhead,
     {"Shallow water ahead! Engines stopped.", "Впереди мель! Машины стоп.",
      "Águas rasas à frente! Máquinas paradas.", "Haut-fond devant ! Machines stoppées.",
      "Secca a prua! Macchine ferme."}},
    {Text::RouteOverLand,
     {"The route crosses land.", "Курс проходит по суше.", "A rota atravessa terra.",
      "La route traverse la terre.", "La rotta attraversa la terraferma."}},
    {Text::BatteryLow,
     {"Battery low! Time back to normal.", "Батарея разряжена! Время обычное.",
      "Bateria fraca! Tempo normal.", "Batterie faible ! Temps normal.",
      "Batteria scarica! Tempo normale."}},
    {Text::TimeLocked,
     {"Enemy near: time cannot be sped up.", "Враг рядом: время не ускорить.",
      "Inimigo perto: o tempo não acelera.", "Ennemi proche : le temps ne s'accélère pas.",
      "Nemico vicino: il tempo non accelera."}},
    {Text::MapHint,
     {"M map   Wheel zoom   Arrows pan   +/- time   Right click undo",
      "M карта   Колесо масштаб   Стрелки сдвиг   +/- время   Правый щелчок отмена",
      "M mapa   Roda zoom   Setas mover   +/- tempo   Botão direito desfaz",
      "M carte   Molette zoom   Flèches déplacer   +/- temps   Clic droit annule",
      "M mappa   Rotella zoom   Frecce sposta   +/- tempo   Tasto destro annulla"}},
};

}  // namespace

std::string_view text(Text key, int lng) {
    if (lng < 0 || lng > 4) lng = 0;
    for (const Entry& e : kTable)
        if (e.key == key) return e.lang[static_cast<std::size_t>(lng)];
    // A key without a row gives an empty view.
    return {};
}

std::string_view text(Text key) {
    return text(key, MenuScriptFields::lng);
}

}  // namespace tf::map
