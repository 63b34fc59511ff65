/*
 * Supplies the mission and officer wording in five languages, as fixed tables plus a few rules for
 * the cases that differ by officer. A caller passes a language number with a text key, a mission
 * area or an officer number; each number is first brought into its table's range, then used as an
 * index. Most results are views of string literals, which stay valid for the whole run, while a
 * briefing is assembled into a new string because it contains the tonnage. The tables share one
 * language order, so a column must mean the same language in each of them.
 */
#include "office/mission_texts.hpp"

#include <array>

namespace tf::office {

namespace {

using Five = std::array<std::string_view, 5>;

// Columns are 0 English, 1 Russian, 2 Portuguese, 3 French and 4 Italian. A number outside that
// range, such as -1 or 5, gives English. The callers cast the result to an unsigned index, where
// an unchecked -1 would turn into a huge value, so each lookup has to pass through here first.
int language(int lng) {
    return lng >= 0 && lng < 5 ? lng : 0;
}

// Picks the set of five translations for a key and leaves the choice of language to the caller.
// The sets are static, so the returned reference stays valid after the call.
const Five& missionFive(MissionText key) {
    static const Five kYourMission{
        "Your mission:", "Ваше задание:", "Sua missão:", "Votre mission :", "La tua missione:"};
    static const Five kOutside{"The ship is destroyed outside the mission area.",
                               "Корабль уничтожен вне района задания.",
                               "O navio foi destruído fora da área da missão.",
                               "Le navire est détruit hors de la zone de mission.",
                               "La nave è distrutta fuori dall'area della missione."};
    static const Five kCompleted{"The task is completed!",
                                 "Поздравляю, капитан! Задание выполнено.",
                                 "Parabéns, capitão! A missão está cumprida.",
                                 "Félicitations, capitaine ! La mission est accomplie.",
                                 "Congratulazioni, capitano! La missione è compiuta."};
    static const Five kAll{"Total tonnage:", "Общий тоннаж:", "Tonelagem total:", "Tonnage total:",
                           "Tonnellaggio totale:"};
    static const Five kWar{
        "Warships:", "Военных кораблей:", "Navios de guerra:", "Navires de guerre:", "Warships:"};
    static const Five kCargo{"Cargo ships:", "Грузовых судов:", "Navios de carga:",
                             "Navires de charge:", "Navi da carico:"};
    static const Five kAir{"Aircraft:", "Самолетов:", "Aeronave:", "Avion:", "Aircraft:"};
    static const Five kRecord{"Service record", "Послужной список", "Folha de serviço",
                              "États de service", "Stato di servizio"};
    static const Five kRecordButton{"Record", "Награды", "Registro", "Palmarès", "Registro"};
    // There is no default branch, which lets a compiler that checks enum switches warn when a new
    // key has no case.
    switch (key) {
        case MissionText::YourMission:
            return kYourMission;
        case MissionText::OutsideArea:
            return kOutside;
        case MissionText::TaskCompleted:
            return kCompleted;
        case MissionText::TotalTonnage:
            return kAll;
        case MissionText::Warships:
            return kWar;
        case MissionText::CargoShips:
            return kCargo;
        case MissionText::Aircraft:
            return kAir;
        case MissionText::RecordTitle:
            return kRecord;
        case MissionText::RecordButton:
            return kRecordButton;
    }
    // Reached only when the key holds a value that matches none of the cases; the function still
    // has to return a valid reference then.
    return kYourMission;
}

// The briefings' first parts, area by area; the tonnage and the unit follow.
const std::array<Five, 13> kBriefings{{
    {"Patrol the approaches to the island of Kotlin. Destroy enemy ships by ",
     "Патрулируйте подходы к острову Котлин. Уничтожьте кораблей противника на ",
     "Patrulhe as abordagens da Ilha Kotlin.Destrua navios inimigos por ",
     "Patrouiller les approches de l'île Kotlin.Détruisez les navires ennemis par ",
     "Pattuglia gli approcci all'isola di Kotlin.Distruggi le navi nemiche con "},
    {"Guard the entrance to the Gulf of Finland. Destroy enemy ships by ",
     "Охраняйте вход в Финский залив. Уничтожьте кораблей противника на ",
     "Guarde a entrada do Golfo da Finlândia.Destrua navios inimigos por ",
     "Gardez l'entrée du golfe de Finlande.Détruisez les navires ennemis par ",
     "Sorveglia l'ingresso del Golfo di Finlandia.Distruggi le navi nemiche con "},
    {"Patrol the area on the island of Saaremaa. Destroy enemy ships by ",
     "Патрулируйте район у острова Сааремаа. Уничтожьте кораблей противника на ",
     "Patrulhe a área da ilha de Saaremaa.Destrua navios inimigos por ",
     "Patrouillez la zone de l'île de Saaremaa.Détruisez les navires ennemis par ",
     "Pattuglia l'area dell'isola di Saaremaa.Distruggi le navi nemiche con "},
    {"Patrol north of Gotland. Destroy enemy ships by ",
     "Патрулируйте к северу от Готланда. Уничтожьте кораблей противника на ",
     "Patrulhe ao norte de Gotland.Destrua navios inimigos por ",
     "Patrouillez au nord du Gotland.Détruisez les navires ennemis par ",
     "Pattuglia a nord di Gotland.Distruggi le navi nemiche con "},
    {"Go to the patrol north of the Aland Islands. Destroy enemy ships by ",
     "Выйдите в дозор к северу от Аландских островов. Уничтожьте кораблей противника на ",
     "Siga para a patrulha ao norte das Ilhas Aland.Destrua navios inimigos por ",
     "Partez en patrouille au nord des îles Åland.Détruisez les navires ennemis par ",
     "Vai in pattuglia a nord delle Isole Åland.Distruggi le navi nemiche con "},
    {"Patrol the area west of Vaasa in the Gulf of Bothnia. Destroy enemy ships by ",
     "Патрулируйте район к западу от Вазы в Ботническом заливе. Уничтожьте кораблей противника на ",
     "Patrulhe a área a oeste de Vaasa no Golfo de Bótnia.Destrua navios inimigos por ",
     "Patrouillez à l'ouest de Vaasa dans le golfe de Botnie.Détruisez les navires ennemis par ",
     "Pattuglia l'area a ovest di Vaasa nel Golfo di Botnia.Distruggi le navi nemiche con "},
    {"Get ready for the cold and head to the very north of the Gulf of Bothnia. Destroy enemy "
     "ships by ",
     "Готовьтесь к холодам и идите на самый север Ботнического залива. Уничтожьте кораблей "
     "противника на ",
     "Prepare-se para o frio e siga para o extremo norte do Golfo de Bótnia.Destrua navios "
     "inimigos por ",
     "Préparez-vous au froid et gagnez l'extrême nord du golfe de Botnie.Détruisez les navires "
     "ennemis par ",
     "Preparati al freddo e dirigiti all'estremo nord del Golfo di Botnia.Distruggi le navi "
     "nemiche con "},
    {"Urgently follow to the area north of Gdansk Bay. Destroy enemy ships by ",
     "Срочно следуйте в район к северу от Гданьской бухты. Уничтожьте кораблей противника на ",
     "Siga com urgência para a área ao norte da Baía de Gdansk.Destrua navios inimigos por ",
     "Rendez-vous d'urgence au nord de la baie de Gdansk.Détruisez les navires ennemis par ",
     "Dirigiti d'urgenza a nord della baia di Danzica.Distruggi le navi nemiche con "},
    {"Patrol the area northeast of Bornholm. Destroy enemy ships by ",
     "Патрулируйте район к северо-востоку от Борнхольма. Уничтожьте кораблей противника на ",
     "Patrulhe a área a nordeste de Bornholm.Destrua navios inimigos por ",
     "Patrouillez au nord-est de Bornholm.Détruisez les navires ennemis par ",
     "Pattuglia l'area a nord-est di Bornholm.Distruggi le navi nemiche con "},
    {"Depart north of Rugen Island and patrol that area. Destroy enemy ships by ",
     "Выйдите к северу от острова Рюген и патрулируйте этот район. Уничтожьте кораблей "
     "противника на ",
     "Parta para o norte da Ilha de Rügen e patrulhe a área.Destrua navios inimigos por ",
     "Partez au nord de l'île de Rügen et patrouillez la zone.Détruisez les navires ennemis par ",
     "Parti a nord dell'isola di Rügen e pattuglia la zona.Distruggi le navi nemiche con "},
    {"Patrol southeast of Ebeltoft. Destroy enemy ships by ",
     "Патрулируйте к юго-востоку от Эбелтофта. Уничтожьте кораблей противника на ",
     "Patrulhe a sudeste de Ebeltoft.Destrua navios inimigos por ",
     "Patrouillez au sud-est d'Ebeltoft.Détruisez les navires ennemis par ",
     "Pattuglia a sud-est di Ebeltoft.Distruggi le navi nemiche con "},
    {"Patrol the entrance to the Kattegat Strait. Destroy enemy ships by ",
     "Патрулируйте вход в пролив Каттегат. Уничтожьте кораблей противника на ",
     "Patrulhe a entrada do Estreito de Kattegat.Destrua navios inimigos por ",
     "Patrouillez l'entrée du détroit du Cattégat.Détruisez les navires ennemis par ",
     "Pattuglia l'ingresso dello stretto del Kattegat.Distruggi le navi nemiche con "},
    {"Patrol Skagerrak Bay Entrance. Destroy enemy ships by ",
     "Патрулируйте вход в пролив Скагеррак. Уничтожьте кораблей противника на ",
     "Patrulhe a entrada do Skagerrak.Destrua navios inimigos por ",
     "Patrouillez l'entrée du Skagerrak.Détruisez les navires ennemis par ",
     "Pattuglia l'ingresso dello Skagerrak.Distruggi le navi nemiche con "},
}};

// Each suffix starts with a space because the number is joined straight in front of it. It is
// indexed with the same language as the briefing's first part, so the sentence begins and ends in
// one language.
const Five kTonsSuffix{" tons", " тонн.", " toneladas.", " tonnes.", " tons."};

// The three texts of one officer, each an array in the shared language order, so one officer index
// and one language index reach any of them.
struct Officer {
    Five name, rank, skill;
};
// A row's position is the officer number less one. The mood label and unit below choose their
// exceptions by that number and not by the row's contents, so reordering the rows would tie those
// exceptions to other officers. The skill labels end in a plus sign with no space after it, so a
// value joined on reads like "+5".
const std::array<Officer, 5> kOfficers{{
    {{"Ilya Petrovich", "Илья Петрович", "Ilya Petrovich", "Ilya Petrovich", "Ilya Petrovich"},
     {"Senior Officer", "Старший офицер", "Oficial sênior", "Officier en second",
      "Ufficiale superiore"},
     {"Manual skil: +", "Навык руководства: +", "Liderança: +", "Commandement : +", "Comando: +"}},
    {{"Gleb Andreevich", "Глеб Андреевич", "Gleb Andreevich", "Gleb Andreevich", "Gleb Andreevich"},
     {"Senior boatswain", "Старший боцман", "Contramestre", "Maître d'équipage", "Nostromo capo"},
     {"Repair skill: +", "Навык ремонта: +", "Reparo: +", "Réparation : +", "Riparazione: +"}},
    {{"Oleg Nikitich", "Олег Никитич", "Oleg Nikitich", "Oleg Nikitich", "Oleg Nikitich"},
     {"Mine Conductor", "Минный кондуктор", "Condutor de minas", "Conducteur des mines",
      "Conduttore delle mine"},
     {"Weapon skill: +", "Навык оружия: +", "Armamento: +", "Armement : +", "Armamento: +"}},
    {{"Fyodor Semyonovich", "Фёдор Семёнович", "Fyodor Semyonovich", "Fyodor Semyonovich",
      "Fyodor Semyonovich"},
     {"Steering Conductor", "Рулевой кондуктор", "Helmsman", "Helmsman", "Helmsman"},
     {"Maneuverability: +", "Манёвренность: +", "Manobrabilidade: +", "Manœuvrabilité : +",
      "Manovrabilità: +"}},
    {{"Yakov Denisovich", "Яков Денисович", "Yakov Denisovich", "Yakov Denisovich",
      "Yakov Denisovich"},
     {"Machine Keeper", "Машинный содержатель", "Machine Keeper", "Gardien des machines",
      "Custode delle macchine"},
     {"Underwater skill: +", "Подводный навык: +", "Submersão: +", "Plongée : +", "Immersione: +"}},
}};

// Officers are numbered from 1 to 5 by callers and from 0 to 4 in the table: 1 gives 0 and 5 gives
// 4. Other numbers, including 0 and negatives, give the first officer, so the result can index the
// table without a further check.
int officerIndex(int officer) {
    return officer >= 1 && officer <= 5 ? officer - 1 : 0;
}

}  // namespace

// The view refers to a string literal, so the caller may keep it and has nothing to free.
std::string_view missionText(MissionText key, int lng) {
    return missionFive(key)[static_cast<std::size_t>(language(lng))];
}

// Joins the area's opening, the tonnage and the unit. Area 3 with 5000 in language 0 gives "Patrol
// north of Gotland. Destroy enemy ships by 5000 tons".
std::string missionBriefing(int area, int tonnage, int lng) {
    const auto l = static_cast<std::size_t>(language(lng));
    // Areas count from 0, unlike officers: 0 to 12 are used as they stand, and anything else takes
    // the first briefing. The 13 here must match the size of the briefing table; after adding an
    // area, raise both or the new one is never chosen.
    const auto a = static_cast<std::size_t>(area >= 0 && area < 13 ? area : 0);
    // The pieces are turned into std::string because a string_view does not join to a string with
    // +. The tonnage is printed as plain digits, with no thousands separator.
    return std::string(kBriefings[a][l]) + std::to_string(tonnage) + std::string(kTonsSuffix[l]);
}

// An unknown officer and an unknown language fall back separately: officer 9 in language 3 gives
// the first officer's name from the French column.
std::string_view officerName(int officer, int lng) {
    return kOfficers[static_cast<std::size_t>(officerIndex(officer))]
        .name[static_cast<std::size_t>(language(lng))];
}

// Uses the same two fallbacks as the name, so a name and a rank fetched with equal arguments
// belong to the same officer.
std::string_view officerRank(int officer, int lng) {
    return kOfficers[static_cast<std::size_t>(officerIndex(officer))]
        .rank[static_cast<std::size_t>(language(lng))];
}

// Returns only the text before the bonus; the number itself comes from the caller.
std::string_view officerSkillLabel(int officer, int lng) {
    return kOfficers[static_cast<std::size_t>(officerIndex(officer))]
        .skill[static_cast<std::size_t>(language(lng))];
}

// Wording depends on the officer only in Portuguese and Italian, so the other languages return one
// label for everybody. This is why the labels are coded as a switch and not kept as another column
// in the officer table.
std::string_view officerMoodLabel(int officer, int lng) {
    // Goes through the index and back to 1..5, so a number out of range becomes officer 1 and
    // takes that officer's wording, in step with the name and rank.
    const int o = officerIndex(officer) + 1;
    switch (language(lng)) {
        case 1:
            return "Боевой настрой: ";
        case 2:
            // Officers 1 to 3 share the first label, officer 4 has the second and officer 5 the
            // third.
            return o <= 3 ? "Modo de combate: " : o == 4 ? "Modo de batalha: " : "Luta: ";
        case 3:
            return "Humeur de combat: ";
        case 4:
            // Officer 2 must be tested before the `o <= 3` branch, which would otherwise take him
            // too. His label has no space after the colon, while the other labels here end in one.
            return o == 2   ? "Stato d'animo di combattimento:"
                   : o <= 3 ? "Stato d'animo di combattimento: "
                            : "Battle Mood: ";
        // Language 0 arrives here, and so does any unknown number, since `language` has already
        // turned it into 0.
        default:
            return "Fighting: ";
    }
}

std::string_view officerMoodUnit(int officer, int lng) {
    // Index 1 is officer 2, the one whose Italian label also differs in spacing. With a mood of 80
    // he gets "80%" in Italian, and every other pairing of officer and language gives "80 %".
    return language(lng) == 4 && officerIndex(officer) == 1 ? "%" : " %";
}

}  // namespace tf::office
