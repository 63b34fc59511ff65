/*
 * Supplies the menu's words, the difficulty names and the tutorial pages in five languages from
 * tables fixed at compile time. Each lookup turns the language number into a column through
 * languageIndex, so an unknown language reads as English. Menu and difficulty lookups return views
 * of the literals, while tutorialText builds a new string because it replaces key tokens in braces
 * with readable key names. Those names come from the caller's function when one is given, and
 * otherwise from defaultKeyWords.
 */
#include "career/menu_texts.hpp"

#include <algorithm>
#include <array>

namespace tf::career {

namespace {

using Five = std::array<std::string_view, 5>;

// One menu word in its five translations. The column order is the numbering of lng: English,
// Russian, Portuguese, French, Italian. A row with too few strings still compiles and leaves empty
// views in the last columns, whereas a row with too many does not compile.
struct Entry {
    MenuText key;
    Five text;
};

// Rows are found by key and not by position, so they can be reordered freely. If a key appeared
// twice, the first row would win. The trailing spaces in the VersionPrefix row belong to the text,
// and nothing here trims them, so text appended to it needs no separator.
constexpr Entry kMenu[] = {
    {MenuText::Language, {"ENGLISH", "РУССКИЙ", "PORTUGUESE", "FRENCH", "ITALIAN"}},
    {MenuText::LanguageCaption, {"Language", "Язык", "Idioma", "Langue", "Lingua"}},
    {MenuText::DifficultyCaption,
     {"Difficulty", "Сложность", "Dificuldade", "Difficulté", "Difficoltà"}},
    {MenuText::NewGame, {"NEW GAME", "НОВАЯ ИГРА", "NOVO JOGO", "NOUVEAU JEU", "NUOVO GIOCO"}},
    {MenuText::Continue, {"CONTINUE", "ПРОДОЛЖИТЬ", "CONTINUAR", "PROCÉDER", "PROCEDERE"}},
    {MenuText::Tutorial, {"TUTORIAL", "ОБУЧЕНИЕ", "TREINAMENTO", "FORMATION", "TRAINING"}},
    {MenuText::MiniGame, {"Click me", "Нажми меня", "Clique aqui", "Cliquez sur moi", "Cliccami"}},
    {MenuText::Quit, {"QUIT", "ВЫХОД", "SAIR", "SORTIE", "USCITA"}},
    {MenuText::NewGameWarning,
     {"Starting a new game you will lose all saved progress.",
      "Начав новую игру, вы потеряете весь сохранённый прогресс.",
      "Ao iniciar um novo jogo, você perderá todo o progresso salvo.",
      "En commençant une nouvelle partie, vous perdrez toute la progression sauvegardée.",
      "Iniziando una nuova partita perderai tutti i progressi salvati."}},
    {MenuText::ConfirmNewGame,
     {"New game", "Новая игра", "Novo jogo", "Nouveau jeu", "Nuovo gioco"}},
    {MenuText::RefuseNewGame, {"Refuse", "Отказаться", "Recusar", "Refuser", "Rifiuta"}},
    {MenuText::SaveAndMenu,
     {"Do you want to save the game and go to the menu?", "Сохранить игру и выйти в меню?",
      "Deseja salvar o jogo e ir para o menu?",
      "Voulez-vous sauvegarder la partie et aller au menu ?",
      "Vuoi salvare la partita e andare al menu?"}},
    {MenuText::Yes, {"Yes", "Да", "Sim", "Oui", "Sì"}},
    {MenuText::No, {"No", "Нет", "Não", "Non", "No"}},
    {MenuText::VersionPrefix, {"Version ", "Версия ", "Versão ", "Version ", "Versione "}},
};

// Here the row position is the meaning: row 0 is difficulty 0 and row 3 is difficulty 3. A new row
// stays unreachable until the clamp in difficultyText is raised, and removing one without lowering
// that clamp would read past the end.
constexpr Five kDifficulty[] = {
    {"EASY", "ЛЕГКО", "FÁCIL", "FACILE", "EASY"},
    {"MID", "СРЕДНЕ", "MÉDIA", "MOYENNE", "MEDIA"},
    {"HARD", "ТРУДНО", "PESADO", "DIFFICULTE", "DIFFICULT"},
    {"HARDER", "ЖЕСТЬ", "NÃO REALÍSTICO", "TIN", "TIN"},
};

// Row n holds page n + 1, and the columns follow lng. Neighbouring literals are joined by the
// compiler with nothing between them, so the space at each seam has to be written inside one of
// the two pieces. Braces are reserved for key tokens: the text between them goes to the key naming
// function, and ranges such as 1-6 or F1-F4 travel as one key. A translation has to keep the token
// spelling unchanged, because the key is matched as written and not by language. Line breaks pass
// through to the result as they are.
constexpr Five kTutorial[] = {
    // 1
    {"The port is where every voyage begins. At the headquarters you see your officers and "
     "their skills, choose the boat you will command, take a mission and read your record.\n\n"
     "At sea, on the keyboard: {1-6} or {W}/{S} telegraph, {A}/{D} wheel, {Q} surface, {E} "
     "periscope "
     "depth, {R}/{F} deeper/shallower, {F1-F4} views, {B} binoculars, {I} mission, {M} map, {P} or "
     "{Escape} "
     "pause; {T} torpedo, {L} mine, {G} deck gun, {H} machine gun, {Space} fire (hold for the "
     "machine gun), "
     "arrows aim.",
     "Порт — начало каждого похода. В штабе вы видите своих офицеров и их навыки, выбираете "
     "лодку, получаете задание и читаете свой послужной список.\n\n"
     "В море с клавиатуры: {1-6} или {W}/{S} телеграф, {A}/{D} штурвал, {Q} всплыть, {E} "
     "перископная "
     "глубина, {R}/{F} глубже/мельче, {F1-F4} виды, {B} бинокль, {I} задание, {M} карта, {P} или "
     "{Escape} пауза; "
     "{T} торпеда, {L} мина, {G} орудие, {H} пулемёт, {Space} огонь (пулемёт — удерживать), "
     "стрелки "
     "наводка.",
     "O porto é onde começa cada viagem. No quartel-general você vê os seus oficiais e as "
     "suas habilidades, escolhe o barco, recebe uma missão e consulta o seu histórico.\n\n"
     "No mar, pelo teclado: {1-6} ou {W}/{S} telégrafo, {A}/{D} leme, {Q} emergir, {E} cota "
     "periscópica, "
     "{R}/{F} mais fundo/mais raso, {F1-F4} vistas, {B} binóculo, {I} missão, {M} mapa, {P} ou "
     "{Escape} pausa; "
     "{T} torpedo, {L} mina, {G} canhão, {H} metralhadora, {Space} fogo (segure para a "
     "metralhadora), "
     "setas apontar.",
     "Le port est le point de départ de chaque croisière. À l'état-major, vous voyez vos "
     "officiers et leurs compétences, choisissez votre sous-marin, recevez une mission et "
     "consultez vos états de service.\n\n"
     "En mer, au clavier : {1-6} ou {W}/{S} transmetteur, {A}/{D} barre, {Q} surface, {E} "
     "immersion "
     "périscopique, {R}/{F} plus profond/moins profond, {F1-F4} vues, {B} jumelles, {I} mission, "
     "{M} carte, {P} ou {Escape} pause ; {T} torpille, {L} mine, {G} canon, {H} mitrailleuse, "
     "{Space} feu "
     "(maintenir "
     "pour la mitrailleuse), flèches pointage.",
     "Il porto è l'inizio di ogni missione. Al comando vedi i tuoi ufficiali e le loro "
     "abilità, scegli il sommergibile, ricevi un incarico e consulti il tuo stato di "
     "servizio.\n\n"
     "In mare, da tastiera: {1-6} o {W}/{S} telegrafo, {A}/{D} timone, {Q} emersione, {E} quota "
     "periscopica, {R}/{F} più giù/più su, {F1-F4} viste, {B} binocolo, {I} missione, {M} mappa, "
     "{P} o {Escape} "
     "pausa; {T} siluro, {L} mina, {G} cannone, {H} mitragliatrice, {Space} fuoco (tenere premuto "
     "per la "
     "mitragliatrice), frecce mira."},
    // 2
    {"The boatswain's skill speeds up the repair of a boat on a hike, the skill of a mine "
     "conductor speeds up loading a gun and reloading torpedoes. The skill of the steering "
     "conductor improves the maneuverability of the boat, and the engine holder - the range "
     "of underwater travel.",
     "Навык боцмана ускоряет ремонт лодки в походе, навык минного кондуктора ускоряет "
     "заряжание орудия и перезарядку торпед. Навык рулевого кондуктора улучшает "
     "манёвренность лодки, а машинного содержателя — дальность подводного хода.",
     "A habilidade do contramestre acelera o reparo do barco em viagem, a do condutor de "
     "minas acelera o carregamento do canhão e a recarga dos torpedos. A habilidade do "
     "condutor de leme melhora a manobrabilidade do barco, e a do maquinista - o alcance "
     "submerso.",
     "La compétence du maître d'équipage accélère la réparation du sous-marin en mer, celle "
     "du conducteur des mines accélère le chargement du canon et des torpilles. Celle du "
     "conducteur de barre améliore la manœuvrabilité, et celle du mécanicien - l'autonomie "
     "en plongée.",
     "L'abilità del nostromo accelera la riparazione del sommergibile in navigazione, quella "
     "del conduttore delle mine accelera il caricamento del cannone e dei siluri. L'abilità "
     "del timoniere migliora la manovrabilità, e quella del macchinista - l'autonomia in "
     "immersione."},
    // 3
    {"- button for viewing from the wheelhouse (only on the surface). \n\n\n\n - button for "
     "opening a tactical map. \n\n\n\n - external view button.",
     "- кнопка обзора из рубки (только в надводном положении). \n\n\n\n - кнопка открытия "
     "тактической карты. \n\n\n\n - кнопка внешнего вида.",
     "- botão de vista da torre (apenas na superfície). \n\n\n\n - botão para abrir o mapa "
     "tático. \n\n\n\n - botão de vista externa.",
     "- bouton de vue depuis le kiosque (en surface seulement). \n\n\n\n - bouton d'ouverture "
     "de la carte tactique. \n\n\n\n - bouton de vue extérieure.",
     "- pulsante della vista dalla torretta (solo in superficie). \n\n\n\n - pulsante per "
     "aprire la mappa tattica. \n\n\n\n - pulsante della vista esterna."},
    // 4
    {"- mooring button in the port (if the boat is near the port). \n\n\n\n - gun firing. "
     "\n\n\n\n - shooting from a machine gun (if it is on a boat)",
     "- кнопка швартовки в порту (если лодка рядом с портом). \n\n\n\n - стрельба из орудия. "
     "\n\n\n\n - стрельба из пулемёта (если он есть на лодке)",
     "- botão de atracação no porto (se o barco estiver perto do porto). \n\n\n\n - disparo "
     "do canhão. \n\n\n\n - disparo da metralhadora (se houver no barco)",
     "- bouton d'amarrage au port (si le sous-marin est près du port). \n\n\n\n - tir du "
     "canon. \n\n\n\n - tir à la mitrailleuse (si le sous-marin en a une)",
     "- pulsante di ormeggio in porto (se il sommergibile è vicino al porto). \n\n\n\n - "
     "tiro del cannone. \n\n\n\n - tiro della mitragliatrice (se è a bordo)"},
    // 5
    {"In map mode, you can draw the path of the boat and speed up the game. If there are "
     "enemy ships nearby, you will not be able to speed up time.",
     "В режиме карты можно проложить курс лодки и ускорить игру. Если рядом вражеские "
     "корабли, ускорить время не получится.",
     "No modo de mapa, você pode traçar o caminho do barco e acelerar o jogo. Se houver "
     "navios inimigos por perto, não será possível acelerar o tempo.",
     "En mode carte, vous pouvez tracer la route du sous-marin et accélérer le jeu. Si des "
     "navires ennemis sont proches, vous ne pourrez pas accélérer le temps.",
     "In modalità mappa puoi tracciare la rotta del sommergibile e accelerare il gioco. Se "
     "ci sono navi nemiche vicine, non potrai accelerare il tempo."},
    // 6
    {"- add waypoints on the map (green - you can add, white - do not add the path). "
     "\n\n\n\n - reset the entire path on the map. \n\n\n\n - centering the view on the boat.",
     "- добавить точки пути на карте (зелёная — можно добавлять, белая — путь не "
     "добавляется). \n\n\n\n - сбросить весь путь на карте. \n\n\n\n - центрировать вид на "
     "лодке.",
     "- adicionar pontos no mapa (verde - pode adicionar, branco - não adiciona o caminho). "
     "\n\n\n\n - apagar todo o caminho no mapa. \n\n\n\n - centralizar a vista no barco.",
     "- ajouter des points sur la carte (vert - ajout possible, blanc - pas d'ajout). "
     "\n\n\n\n - effacer toute la route sur la carte. \n\n\n\n - centrer la vue sur le "
     "sous-marin.",
     "- aggiungere punti sulla mappa (verde - si può aggiungere, bianco - non si aggiunge). "
     "\n\n\n\n - cancellare tutta la rotta sulla mappa. \n\n\n\n - centrare la vista sul "
     "sommergibile."},
    // 7
    {"The mission area is indicated by a red circle on the map.",
     "Район задания отмечен на карте красным кругом.",
     "A área da missão é indicada por um círculo vermelho no mapa.",
     "La zone de mission est indiquée par un cercle rouge sur la carte.",
     "L'area della missione è indicata da un cerchio rosso sulla mappa."},
    // 8
    {"The submarine control panel you can slide or pull out the screen.",
     "Панель управления лодкой можно задвинуть за край экрана или выдвинуть.",
     "O painel de controle do submarino pode ser recolhido ou puxado para a tela.",
     "Le panneau de commande du sous-marin peut être rentré ou sorti de l'écran.",
     "Il pannello di comando del sommergibile si può ritirare o estrarre dallo schermo."},
    // 9
    {"Pressure points to control the boat. At the top of the panel is the battery level, at "
     "the bottom is the speed of the boat.",
     "Точки нажатия для управления лодкой. Вверху панели — заряд батареи, внизу — скорость "
     "лодки.",
     "Pontos de toque para controlar o barco. No topo do painel está o nível da bateria, "
     "embaixo a velocidade do barco.",
     "Points de pression pour commander le sous-marin. En haut du panneau, la charge de la "
     "batterie, en bas, la vitesse.",
     "Punti di pressione per comandare il sommergibile. In alto sul pannello c'è la carica "
     "della batteria, in basso la velocità."},
    // 10
    {"Try to shoot down the plane not from a machine gun, but from a cannon. A couple of "
     "times it happened by chance. But it’s better to go under water when the plane "
     "appears.",
     "Попробуйте сбить самолёт не из пулемёта, а из пушки. Пару раз это удавалось случайно. "
     "Но лучше уйти под воду, когда появляется самолёт.",
     "Tente derrubar o avião não com a metralhadora, mas com o canhão. Algumas vezes isso "
     "aconteceu por acaso. Mas é melhor submergir quando o avião aparecer.",
     "Essayez d’abattre l’avion non pas à la mitrailleuse, mais au canon. C’est arrivé par "
     "hasard une ou deux fois. Mais mieux vaut plonger quand l’avion apparaît.",
     "Prova ad abbattere l’aereo non con la mitragliatrice, ma con il cannone. Un paio di "
     "volte è successo per caso. Ma è meglio immergersi quando compare l’aereo."},
    // 11
    {"The game is saved when you exit the game in the menu. To save your progress, do not "
     "forget to correctly exit the game.",
     "Игра сохраняется при выходе в меню. Чтобы сохранить прогресс, не забывайте правильно "
     "выходить из игры.",
     "O jogo é salvo quando você sai para o menu. Para salvar o progresso, não se esqueça de "
     "sair do jogo corretamente.",
     "La partie est sauvegardée quand vous revenez au menu. Pour garder votre progression, "
     "n'oubliez pas de quitter la partie correctement.",
     "La partita viene salvata quando esci al menu. Per salvare i progressi, non dimenticare "
     "di uscire correttamente dal gioco."},
    // 12
    {"You can return to the port by completing the task or to replenish the ammunition, go "
     "close to the port and click on the button that appears with the anchor in the upper "
     "left corner.",
     "Вернуться в порт после выполнения задания или для пополнения боезапаса можно, подойдя "
     "близко к порту и нажав на появившуюся кнопку с якорем в левом верхнем углу.",
     "Você pode voltar ao porto ao concluir a tarefa ou para reabastecer a munição: "
     "aproxime-se do porto e toque no botão com a âncora que aparece no canto superior "
     "esquerdo.",
     "Pour rentrer au port après la mission ou pour refaire le plein de munitions, "
     "approchez-vous du port et touchez le bouton à l'ancre qui apparaît en haut à gauche.",
     "Puoi tornare in porto dopo la missione o per rifornirti di munizioni: avvicinati al "
     "porto e premi il pulsante con l'ancora che compare in alto a sinistra."},
    // 13
    {"After completing the task, you can return to the port by clicking on the button with "
     "the anchor.",
     "После выполнения задания можно вернуться в порт, нажав на кнопку с якорем.",
     "Depois de concluir a tarefa, você pode voltar ao porto tocando no botão com a âncora.",
     "Une fois la mission accomplie, vous pouvez rentrer au port en touchant le bouton à "
     "l'ancre.",
     "Dopo aver completato l'incarico puoi tornare in porto premendo il pulsante con "
     "l'ancora."},
};
// Stops the build when a page is added or dropped. The same 13 is the upper limit of the clamp in
// tutorialText and the starting value of numPage in MenuScript, so all three have to change
// together.
static_assert(std::size(kTutorial) == 13);

}  // namespace

// Out-of-range numbers go to English and not to the nearest language: 4 stays 4, but 5 and -1 both
// give 0. The result is never negative, which is what lets the callers cast it to size_t and index
// a row of five without another check.
int languageIndex(int lng) {
    return lng >= 0 && lng <= 4 ? lng : 0;
}

// The returned view points into string literals, which live as long as the program, so the caller
// may keep it without copying. A plain scan is enough for a table this short.
std::string_view menuText(MenuText key, int lng) {
    for (const auto& e : kMenu)
        if (e.key == key) return e.text[static_cast<size_t>(languageIndex(lng))];
    // Reached when a key has no row in kMenu. The caller then gets an empty view, not an error, so
    // a forgotten row shows up as a blank label.
    return {};
}

std::string_view difficultyText(int difficult, int lng) {
    // Out-of-range difficulties go to the nearest end, unlike languages: 7 reads as HARDER and -1
    // as EASY. The limits must match the four rows of kDifficulty, since the index below is not
    // checked again.
    int d = std::clamp(difficult, 0, 3);
    return kDifficulty[d][static_cast<size_t>(languageIndex(lng))];
}

// Names a key when the caller supplies no function of its own. Space and Escape are the names
// translated here; other keys come back as written, so "W" stays "W" and "1-6" stays "1-6" in each
// language. The match is exact and case-sensitive, so "space" would also come back unchanged.
std::string defaultKeyWords(std::string_view key, int lng) {
    const size_t l = static_cast<size_t>(languageIndex(lng));
    // The array is a temporary that lasts only to the end of the statement, so the chosen word is
    // copied into a string before it goes. The columns have to keep the same language order as the
    // tables above.
    if (key == "Space")
        return std::string(Five{"Space", "Пробел", "Espaço", "Espace", "Spazio"}[l]);
    // Only French differs here, but all five columns are written out so that the same index can be
    // used.
    if (key == "Escape") return std::string(Five{"Esc", "Esc", "Esc", "Échap", "Esc"}[l]);
    return std::string(key);
}

// Walks the page once from left to right, copying plain text and replacing each token. For
// "{A}/{D}" with the default names it finds the brace at 0 and its close at 2, appends "A", goes
// on at 3, copies the slash and then does the same for "D", giving "A/D". Inserted names are
// appended to the output and are not scanned again, so a name that itself contains a brace does no
// harm to the walk.
std::string tutorialText(int page, int lng, const KeyWords& keyWords) {
    // Pages count from 1 for the caller and rows from 0, hence the p - 1 below. Page 0 shows the
    // first page and page 20 the last.
    int p = std::clamp(page, 1, 13);
    const std::string_view t = kTutorial[p - 1][static_cast<size_t>(languageIndex(lng))];
    std::string out;
    // This is a starting size and not a limit. A name can be longer than its token, as "Пробел" is
    // in UTF-8 bytes against "{Space}", and the string then grows by itself.
    out.reserve(t.size());
    // There is no step in the loop header because the two branches advance by different amounts:
    // one byte for plain text, a whole token otherwise. Each branch must move i forward or the
    // loop would not end.
    for (size_t i = 0; i < t.size();) {
        // The search for a closing brace is made only at an opening one; otherwise npos marks the
        // byte as plain text. Comparing single bytes works for the Cyrillic and accented text too,
        // since in UTF-8 no byte of a multibyte character equals an ASCII brace.
        const size_t close = t[i] == '{' ? t.find('}', i) : std::string_view::npos;
        // An opening brace with no closing one also lands here and is copied as it stands, so an
        // unfinished token stays visible in the page and the text after it is kept.
        if (close == std::string_view::npos) {
            out += t[i++];
            continue;
        }
        // Leaves out both braces: with i at 10 and close at 16, as for "{Space}", it takes 5
        // characters from 11. An empty pair of braces gives an empty key, which is still passed
        // on.
        const std::string_view key = t.substr(i + 1, close - i - 1);
        // The function may be empty, and calling an empty std::function would throw, hence the
        // test. It receives lng as the caller gave it, not the corrected column, so a supplied
        // function has to deal with out-of-range languages itself; defaultKeyWords does so through
        // languageIndex.
        out += keyWords ? keyWords(key, lng) : defaultKeyWords(key, lng);
        i = close + 1;
    }
    return out;
}

}  // namespace tf::career
