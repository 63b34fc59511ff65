/*
 * Looks up a caption or message by key and language in one constant table. The two-argument lookup
 * does the work: it settles the language column, scans the rows for the key and hands back a view
 * of a string literal. The one-argument form feeds it the language held in the career's menu
 * fields. Nothing is allocated or changed, so calls may come in any order, and the returned views
 * stay valid for the whole run of the program.
 */
#include "player/helm_texts.hpp"

#include <array>

#include "career/menu_script_fields.hpp"

namespace tf::helm {

namespace {

// One row of the table: a key and its wording in each language. The key is stored in the row, so
// the lookup does not depend on rows following the order of the enum.
struct Entry {
    Text key;
    // The position in the array is the language index itself, so the order here must match the
    // numbering of `lng`. A sixth string would not compile, but a row with only four would,
    // leaving the Italian text empty.
    std::array<std::string_view, 5> lang;  // en, ru, pt, fr, it
};

// Adjacent literals without a comma join into one string, as in the French NoMission text; a comma
// lost between two languages would merge them and shift the later ones a column. MissionGoalStart
// ends with a space and MissionGoalEnd begins with one because the mission panel puts the bare
// number between them: 5000 gives "enemy ships of 5000 tons in the mission zone."
constexpr Entry kTable[] = {
    {Text::BlowBallast,
     {"Blow through the ballast!", "Продуть балласт!", "Soprar o lastro!", "Chasser aux ballasts !",
      "Svuotare le casse zavorra!"}},
    {Text::PeriscopeDepth,
     {"Periscope depth!", "Перископная глубина!", "Profundidade de periscópio!",
      "Immersion périscopique !", "Quota periscopica!"}},
    {Text::Depth10,
     {"Depth 10 meters", "Глубина 10 метров", "Profundidade 10 metros", "Immersion 10 mètres",
      "Profondità 10 metri"}},
    {Text::Depth15,
     {"Depth 15 meters", "Глубина 15 метров", "Profundidade 15 metros", "Immersion 15 mètres",
      "Profondità 15 metri"}},
    {Text::Depth20,
     {"Depth 20 meters", "Глубина 20 метров", "Profundidade 20 metros", "Immersion 20 mètres",
      "Profondità 20 metri"}},
    {Text::Depth25,
     {"Depth 25 meters", "Глубина 25 метров", "Profundidade 25 metros", "Immersion 25 mètres",
      "Profondità 25 metri"}},
    {Text::Depth30,
     {"Depth 30 meters", "Глубина 30 метров", "Profundidade 30 metros", "Immersion 30 mètres",
      "Profondità 30 metri"}},
    {Text::Depth35,
     {"Depth 35 meters", "Глубина 35 метров", "Profundidade 35 metros", "Immersion 35 mètres",
      "Profondità 35 metri"}},
    {Text::VeryShallow,
     {"Very shallow!", "Очень мелко!", "Muito raso!", "Trop peu de fond !",
      "Fondale troppo basso!"}},
    {Text::LeftQuestArea,
     {"Go back, you left the quest area!", "Вернитесь, вы покинули район задания!",
      "Volte, você saiu da área da missão!",
      "Faites demi-tour, vous avez quitté la zone de mission !",
      "Tornate indietro, avete lasciato l'area della missione!"}},
    {Text::Paused, {"Pause", "Пауза", "Pausa", "Pause", "Pausa"}},
    {Text::Resume, {"Continue", "Продолжить", "Continuar", "Reprendre", "Riprendi"}},
    {Text::RudderCaption, {"Rudder", "Руль", "Leme", "Barre", "Timone"}},
    {Text::SpeedCaption, {"Speed", "Скорость", "Velocidade", "Vitesse", "Velocità"}},
    {Text::BatteryCaption, {"Battery", "Батарея", "Bateria", "Batterie", "Batteria"}},
    {Text::DepthCaption, {"Depth", "Глубина", "Profundidade", "Immersion", "Profondità"}},
    {Text::FullAhead,
     {"Full ahead", "Полный вперёд", "Toda a vante", "En avant toute", "Avanti tutta"}},
    {Text::HalfAhead,
     {"Half ahead", "Средний вперёд", "Meia a vante", "En avant demie", "Avanti mezza"}},
    {Text::SlowAhead,
     {"Slow ahead", "Малый вперёд", "Devagar a vante", "En avant lente", "Avanti adagio"}},
    {Text::TelegraphStop, {"Stop", "Стоп", "Parar", "Stop", "Stop"}},
    {Text::HalfAstern,
     {"Half astern", "Средний назад", "Meia a ré", "En arrière demie", "Indietro mezza"}},
    {Text::FullAstern,
     {"Full astern", "Полный назад", "Toda a ré", "En arrière toute", "Indietro tutta"}},
    {Text::ButtonSurface, {"Surface", "Всплыть", "Emergir", "Surface", "Emersione"}},
    {Text::ButtonPeriscope, {"Periscope", "Перископ", "Periscópio", "Périscope", "Periscopio"}},
    {Text::ViewOutside, {"Outside", "Снаружи", "Exterior", "Extérieur", "Esterno"}},
    {Text::ViewTower, {"Tower", "Рубка", "Torre", "Kiosque", "Torretta"}},
    {Text::ViewPeriscope, {"Periscope", "Перископ", "Periscópio", "Périscope", "Periscopio"}},
    {Text::ViewFollow, {"Follow", "Следовать", "Seguir", "Suivre", "Segui"}},
    {Text::Binoculars, {"Binoculars", "Бинокль", "Binóculo", "Jumelles", "Binocolo"}},
    {Text::Headquarters, {"Headquarters", "Штаб", "Quartel-general", "État-major", "Comando"}},
    {Text::Midships, {"Midships", "Руль прямо", "Leme a meio", "Barre à zéro", "Timone al centro"}},
    {Text::DiveDeeper, {"deeper", "глубже", "mais fundo", "plus bas", "più giù"}},
    {Text::DiveShallower, {"shallower", "мельче", "mais raso", "plus haut", "più su"}},
    {Text::MetresShort, {"m", "м", "m", "m", "m"}},
    {Text::SpeedUnit, {"m/s", "м/с", "m/s", "m/s", "m/s"}},
    {Text::MenuButton, {"Menu", "Меню", "Menu", "Menu", "Menu"}},
    {Text::TowerUnderWater,
     {"The tower is under water: surface first!", "Рубка под водой: сначала всплывите!",
      "A torre está debaixo de água: emerja primeiro!",
      "Le kiosque est sous l'eau : faites d'abord surface !",
      "La torretta è sott'acqua: prima emergete!"}},
    {Text::MissionGoalStart,
     {"To complete the mission you need to destroy enemy ships of ",
      "Для выполнения задания нужно уничтожить корабли противника общим тоннажем ",
      "Para cumprir a missão, destrua navios inimigos de ",
      "Pour accomplir la mission, vous devez détruire des navires ennemis de ",
      "Per completare la missione devi distruggere navi nemiche per "}},
    {Text::MissionGoalEnd,
     {" tons in the mission zone.", " тонн в районе задания.", " toneladas na zona da missão.",
      " tonnes dans la zone de mission.", " tonnellate nella zona della missione."}},
    {Text::NoMission,
     {"You have no current mission. You can return to the port to receive a new task.",
      "У вас нет текущего задания. Вы можете вернуться в порт и получить новое задание.",
      "Você não tem missão atual. Pode voltar ao porto para receber uma nova tarefa.",
      "Vous n'avez pas de mission en cours. Vous pouvez rentrer au port pour en recevoir une "
      "nouvelle.",
      "Non hai una missione in corso. Puoi tornare in porto per ricevere un nuovo incarico."}},
    {Text::ReturnToPort,
     {"Return to port", "Вернуться в порт", "Voltar ao porto", "Retour au port", "Torna in porto"}},
    {Text::MissionButton, {"Mission", "Задание", "Missão", "Mission", "Missione"}},
};

}  // namespace

std::string_view text(Text key, int lng) {
    // The index is settled before it is used because the array's operator[] does not check its
    // range. So -1 and 5 both become 0, English, while 4 still selects Italian.
    const int l = (lng < 0 || lng > 4) ? 0 : lng;
    // A linear search in which the first matching row wins, so a second row with the same key
    // would never be reached. Text::Paused with language 1 stops at its row and returns "Пауза".
    for (const Entry& e : kTable)
        if (e.key == key) return e.lang[static_cast<std::size_t>(l)];
    // A key with no row gives an empty view, not an error, so a new enum value compiles without a
    // table entry and simply shows no text.
    return {};
}

// The language is read afresh on each call, so a change of language shows from the next call on;
// text already fetched keeps its old wording. An index out of range falls back to English here
// too.
std::string_view text(Text key) {
    return text(key, MenuScriptFields::lng);
}

}  // namespace tf::helm
