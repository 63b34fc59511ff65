/*
 * Holds the headquarters' wording in constant tables and hands out one text for a key or boat and
 * a language. Rows are chosen by key or boat number and columns by language, and both numbers pass
 * through small helpers before they index a table. Most lookups return views of string literals,
 * which stay valid for the whole run and cost no copy. The ready message is the exception: it is
 * joined from three pieces, so it comes back as a string of its own.
 */
#include "office/office_texts.hpp"

#include <array>

#include "career/menu_texts.hpp"
#include "office/boat_table.hpp"

namespace tf::office {

namespace {

using Five = std::array<std::string_view, 5>;

// Gives the column in a Five. The tables are indexed without a bounds check, so languageIndex has
// to answer 0..4 for whatever number the caller passes.
std::size_t lang(int lng) {
    return static_cast<std::size_t>(career::languageIndex(lng));
}
// Boats count from 1 and rows from 0, so boat 3 reads row 2. The clamp comes before the
// subtraction: a boat number of 0 used directly would become -1 and turn into a huge index in the
// cast.
std::size_t boat(int b) {
    return static_cast<std::size_t>(clampBoat(b) - 1);
}

// Ties a key to its five translations, so that a row is found by its key and not by its place in
// the table.
struct Entry {
    OfficeText key;
    Five text;
};

// The order of these rows is free, but the five texts within a row must keep the language order.
// Each key needs one row: without it officeText returns an empty text, and of two rows with the
// same key only the first is ever read.
constexpr Entry kTexts[] = {
    {OfficeText::Task, {"Task", "Задание", "Tarefa", "Tâche", "Attività"}},
    {OfficeText::Deliver,
     {"Deliver to port", "Доставить в порт", "Entregar na porta", "Livrer au port",
      "Consegna alla porta"}},
    {OfficeText::Info, {"Info", "Инфо", "Info", "Info", "Informazioni"}},
    {OfficeText::MessageHeading,
     {"Message to the captain", "Сообщение капитану", "Mensagem ao capitão", "Message au capitaine",
      "Messaggio al capitano"}},
    {OfficeText::AircraftDetected,
     {"Aircraft detected!", "Обнаружен самолёт!", "Avião detectado!", "Avion détecté !",
      "Aereo avvistato!"}},
    {OfficeText::PutToSea, {"Put to sea", "В море", "Zarpar", "Appareiller", "Salpare"}},
    {OfficeText::Officers, {"Officers", "Офицеры", "Oficiais", "Officiers", "Ufficiali"}},
    {OfficeText::Statistics,
     {"Service record", "Послужной список", "Folha de serviço", "États de service",
      "Stato di servizio"}},
};

// Here the order of the rows does matter: row 0 is boat 1 and row 3 is boat 4. Some languages
// translate the name and others keep it, so boat 3 is Osetr in English but Storione in Italian.
constexpr Five kNames[] = {
    {"Minnow", "Minnow", "Minnow", "Minnow", "Minnow"},
    {"Dolphin", "Дельфин", "Dolphin", "Dauphin", "Dolphin"},
    {"Osetr", "Осетр", "Esturjão", "Esturgeon", "Storione"},
    {"Crab", "Краб", "Caranguejo", "Crab", "Crab"},
};

// The ready message goes around the boat's name.
constexpr Five kReadyBefore = {"Submarine \"", "Подводная лодка \"", "Submarino \"",
                               "Le sous-marin \"", "Il sommergibile \""};
// Each text starts with the quotation mark that closes the one opened in kReadyBefore, so the two
// tables have to be changed together. The name between them brings no quotes or spaces.
constexpr Five kReadyAfter = {
    "\" is ready for battle, camping and diving.",
    "\" к бою, походу и погружению готова.",
    "\" está pronto para o combate, a viagem e o mergulho.",
    "\" est prêt au combat, à la croisière et à la plongée.",
    "\" è pronto al combattimento, alla navigazione e all'immersione.",
};

// The names are written out again here, because punctuation and quotation marks differ from row to
// row. Renaming a boat in kNames therefore leaves these headings as they were.
constexpr Five kHeadings[] = {
    {"Minnow submarine.", "Подводная лодка «Minnow».", "Submarino Minnow.", "Sous-marin Minnow.",
     "Sommergibile Minnow."},
    {"Submarine \"Dolphin.\"", "Подводная лодка \"Дельфин.\"", "Submarino \"Dolphin.\"",
     "Sous-marin \"Dauphin.\"", "Sommergibile \"Dolphin.\""},
    {"Submarine \"Osetr.\"", "Подводная лодка \"Осетр.\"", "Submarino \"Esturjão.\"",
     "Sous-marin \"Esturgeon.\"", "Sommergibile \"Storione.\""},
    {"Minelayer \"Crab\"", "Минный заградитель \"Краб\"", "Lança-minas \"Caranguejo\"",
     "Mouilleur de mines \"Crab\"", "Posamine \"Crab\""},
};

// Adjacent literals are joined into one text, and only a comma ends a language. Leaving out the
// comma between two languages would still compile: both would merge into one text, the later ones
// would move up a column, and the last would be empty. Line breaks come from the \n inside the
// text, not from how the source is split. The figures are plain words, so changing a boat's
// definition, such as the Crab's 50 mines, does not change them.
constexpr Five kBodies[] = {
    {"Speed (underwater) 2.6 knots \n Speed (surface) 4.9 knots \n Сrew of 4 people \n "
     "Autonomy  50 hours under water. \n Surface displacement 8t \n Armament 2 torpedo tubes. "
     "\n Power plant: 70 hp gasoline engine, 35.6 hp electric motor.",
     "Скорость (подводная) 2,6 узла \n Скорость (надводная) 4,9 узла \n Экипаж 4 человека \n "
     "Автономность 50 часов под водой. \n Надводное водоизмещение 8 т \n Вооружение: 2 "
     "торпедных аппарата. \n Силовая установка: бензиновый двигатель 70 л. с., "
     "электромотор 35,6 л. с.",
     "Velocidade (submersa) 2,6 nós \n Velocidade (superfície) 4,9 nós \n Tripulação de 4 "
     "pessoas \n Autonomia de 50 horas submerso. \n Deslocamento na superfície 8 t \n "
     "Armamento: 2 tubos de torpedo. \n Propulsão: motor a gasolina de 70 cv, motor "
     "elétrico de 35,6 cv.",
     "Vitesse (en plongée) 2,6 nœuds \n Vitesse (en surface) 4,9 nœuds \n Équipage de 4 "
     "hommes \n Autonomie de 50 heures en plongée. \n Déplacement en surface 8 t \n "
     "Armement : 2 tubes lance-torpilles. \n Propulsion : moteur à essence de 70 ch, "
     "moteur électrique de 35,6 ch.",
     "Velocità (in immersione) 2,6 nodi \n Velocità (in superficie) 4,9 nodi \n Equipaggio "
     "di 4 uomini \n Autonomia di 50 ore in immersione. \n Dislocamento in superficie 8 t \n "
     "Armamento: 2 tubi lanciasiluri. \n Propulsione: motore a benzina da 70 CV, motore "
     "elettrico da 35,6 CV."},
    {"Speed (surface) 9 knots \n Speed (underwater) 6 knots \n Сrew of 10-20 people. \n "
     "Average draft of 2.9 m. \n Displacement of surface 113 t \n Armament of 2 torpedo "
     "tubes. 7.62 mm machine gun. \n Power plant: 320 hp gasoline engine, 138.6 hp electric "
     "motor",
     "Скорость (надводная) 9 узлов \n Скорость (подводная) 6 узлов \n Экипаж 10-20 "
     "человек. \n Средняя осадка 2,9 м. \n Надводное водоизмещение 113 т \n Вооружение: 2 "
     "торпедных аппарата, пулемёт 7,62 мм. \n Силовая установка: бензиновый двигатель "
     "320 л. с., электромотор 138,6 л. с.",
     "Velocidade (superfície) 9 nós \n Velocidade (submersa) 6 nós \n Tripulação de 10-20 "
     "pessoas. \n Calado médio de 2,9 m. \n Deslocamento na superfície 113 t \n Armamento: "
     "2 tubos de torpedo, metralhadora de 7,62 mm. \n Propulsão: motor a gasolina de 320 "
     "cv, motor elétrico de 138,6 cv",
     "Vitesse (en surface) 9 nœuds \n Vitesse (en plongée) 6 nœuds \n Équipage de 10 à 20 "
     "hommes. \n Tirant d'eau moyen 2,9 m. \n Déplacement en surface 113 t \n Armement : 2 "
     "tubes lance-torpilles, mitrailleuse de 7,62 mm. \n Propulsion : moteur à essence de "
     "320 ch, moteur électrique de 138,6 ch",
     "Velocità (in superficie) 9 nodi \n Velocità (in immersione) 6 nodi \n Equipaggio di "
     "10-20 uomini. \n Pescaggio medio 2,9 m. \n Dislocamento in superficie 113 t \n "
     "Armamento: 2 tubi lanciasiluri, mitragliatrice da 7,62 mm. \n Propulsione: motore a "
     "benzina da 320 CV, motore elettrico da 138,6 CV"},
    {"Speed (above water) 8.5 knots \n Speed (underwater) 5.6 knots \n Сrew of 12 people. \n "
     "Autonomy 35 miles under water \n Displacement above sea 136 t \n Armament 2 TT, 75 mm "
     "gun, 7.62 mm machine gun.\n Power plant: petrol engine 2x120 hp, electric motor 2x60 "
     "hp",
     "Скорость (надводная) 8,5 узла \n Скорость (подводная) 5,6 узла \n Экипаж 12 человек. "
     "\n Автономность 35 миль под водой \n Надводное водоизмещение 136 т \n Вооружение: 2 "
     "ТА, орудие 75 мм, пулемёт 7,62 мм.\n Силовая установка: бензиновый двигатель "
     "2x120 л. с., электромотор 2x60 л. с.",
     "Velocidade (superfície) 8,5 nós \n Velocidade (submersa) 5,6 nós \n Tripulação de 12 "
     "pessoas. \n Autonomia de 35 milhas submerso \n Deslocamento na superfície 136 t \n "
     "Armamento: 2 TT, canhão de 75 mm, metralhadora de 7,62 mm.\n Propulsão: motor a "
     "gasolina 2x120 cv, motor elétrico 2x60 cv",
     "Vitesse (en surface) 8,5 nœuds \n Vitesse (en plongée) 5,6 nœuds \n Équipage de 12 "
     "hommes. \n Autonomie de 35 milles en plongée \n Déplacement en surface 136 t \n "
     "Armement : 2 TLT, canon de 75 mm, mitrailleuse de 7,62 mm.\n Propulsion : moteur à "
     "essence 2x120 ch, moteur électrique 2x60 ch",
     "Velocità (in superficie) 8,5 nodi \n Velocità (in immersione) 5,6 nodi \n Equipaggio "
     "di 12 uomini. \n Autonomia di 35 miglia in immersione \n Dislocamento in superficie "
     "136 t \n Armamento: 2 TLS, cannone da 75 mm, mitragliatrice da 7,62 mm.\n "
     "Propulsione: motore a benzina 2x120 CV, motore elettrico 2x60 CV"},
    {"Speed (surface) 10.8 knots \n Speed (submarine) 8.6 knots \n Сrew of 29 people. \n "
     "Autonomy 60 miles under water \n Surface displacement 512 t \n Armament 2 TT, 75 mm "
     "gun, 7.62 mm machine gun, 50 anchor mine. \n Power plant: kerosene engine 4x300 hp, "
     "electric motor 2x300 hp",
     "Скорость (надводная) 10,8 узла \n Скорость (подводная) 8,6 узла \n Экипаж 29 "
     "человек. \n Автономность 60 миль под водой \n Надводное водоизмещение 512 т \n "
     "Вооружение: 2 ТА, орудие 75 мм, пулемёт 7,62 мм, 50 якорных мин. \n Силовая "
     "установка: керосиновый двигатель 4x300 л. с., электромотор 2x300 л. с.",
     "Velocidade (superfície) 10,8 nós \n Velocidade (submersa) 8,6 nós \n Tripulação de 29 "
     "pessoas. \n Autonomia de 60 milhas submerso \n Deslocamento na superfície 512 t \n "
     "Armamento: 2 TT, canhão de 75 mm, metralhadora de 7,62 mm, 50 minas de âncora. \n "
     "Propulsão: motor a querosene 4x300 cv, motor elétrico 2x300 cv",
     "Vitesse (en surface) 10,8 nœuds \n Vitesse (en plongée) 8,6 nœuds \n Équipage de 29 "
     "hommes. \n Autonomie de 60 milles en plongée \n Déplacement en surface 512 t \n "
     "Armement : 2 TLT, canon de 75 mm, mitrailleuse de 7,62 mm, 50 mines à orin. \n "
     "Propulsion : moteur à pétrole 4x300 ch, moteur électrique 2x300 ch",
     "Velocità (in superficie) 10,8 nodi \n Velocità (in immersione) 8,6 nodi \n "
     "Equipaggio di 29 uomini. \n Autonomia di 60 miglia in immersione \n Dislocamento in "
     "superficie 512 t \n Armamento: 2 TLS, cannone da 75 mm, mitragliatrice da 7,62 mm, 50 "
     "mine ad ancora. \n Propulsione: motore a cherosene 4x300 CV, motore elettrico 2x300 "
     "CV"},
};

}  // namespace

// Compares the key with each row in turn and stops at the first match; with so few rows no index
// is needed.
std::string_view officeText(OfficeText key, int lng) {
    for (const auto& e : kTexts)
        if (e.key == key) return e.text[lang(lng)];
    // Reached only when no row has the key. The empty view lets a caller write nothing instead of
    // failing.
    return {};
}

// Also supplies the middle of boatReadyMessage, so a changed name shows up in that message too.
std::string_view boatName(int b, int lng) {
    return kNames[boat(b)][lang(lng)];
}

// Boat 2 in French, for example, is joined as Le sous-marin "Dauphin" est prêt au combat, and so
// on to the end of the sentence.
std::string boatReadyMessage(int b, int lng) {
    // Copies the opening into a string, since the appends below need storage of their own and the
    // table is constant.
    std::string s(kReadyBefore[lang(lng)]);
    s += boatName(b, lng);
    s += kReadyAfter[lang(lng)];
    return s;
}

// Uses the same row and column as boatDescriptionBody, so equal arguments give a heading and body
// that belong together.
std::string_view boatDescriptionHeading(int b, int lng) {
    return kHeadings[boat(b)][lang(lng)];
}

// The whole description is one text with its line breaks inside, so the field that shows it must
// accept several lines.
std::string_view boatDescriptionBody(int b, int lng) {
    return kBodies[boat(b)][lang(lng)];
}

}  // namespace tf::office
