/*
 * Ties each game action to a fixed table key and to the key the player has chosen for it. The
 * action table gives names, table keys, aliases and words in five languages, and a KeyAssignment
 * holds one key for each action name. Its keyboardMap turns that into a map from pressed key to
 * table key, so the player's key acts as the one the action is listed under. A second table
 * numbers the keys of the keyboard, and keyCode and keyNameOf convert between a name and its
 * number. An empty key name stands for an action without a key.
 */
#include "settings/key_actions.hpp"

#include <algorithm>

namespace tf::settings {

namespace {

// C++ allows no array of zero elements, so this one has a filler entry that none() leaves out of
// its span.
constexpr std::string_view kNoAliases[] = {""};
// Further keys for the same action as its table key. They go with it: once the player reassigns
// the action, keyboardMap blanks them too.
constexpr std::string_view kFasterAliases[] = {"+", "Shift+=", "Keypad +"};
constexpr std::string_view kSlowerAliases[] = {"Keypad -"};

// The length 0 is given by hand, since a span made from the whole array would have length 1.
std::span<const std::string_view> none() {
    return std::span<const std::string_view>(kNoAliases, 0);
}

// Each entry holds a name, a table key, aliases and words in the order English, Russian,
// Portuguese, French, Italian, which is the index lng. Names must be unique because KeyAssignment
// is keyed by them, and table keys too, or actionOfTableKey would find only the first. A table key
// has to be spelled as in kKeyboard, or keyCode would not know it.
const KeyAction kActions[] = {
    {"telegraph1",
     "1",
     none(),
     {"Telegraph: full astern", "Телеграф: полный назад", "Telégrafo: toda a ré",
      "Transmetteur : arrière toute", "Telegrafo: indietro tutta"}},
    {"telegraph2",
     "2",
     none(),
     {"Telegraph: half astern", "Телеграф: средний назад", "Telégrafo: meia ré",
      "Transmetteur : demi arrière", "Telegrafo: indietro mezza"}},
    {"telegraph3",
     "3",
     none(),
     {"Telegraph: stop", "Телеграф: стоп", "Telégrafo: parar", "Transmetteur : stop",
      "Telegrafo: stop"}},
    {"telegraph4",
     "4",
     none(),
     {"Telegraph: slow ahead", "Телеграф: малый вперёд", "Telégrafo: devagar avante",
      "Transmetteur : en avant lente", "Telegrafo: avanti adagio"}},
    {"telegraph5",
     "5",
     none(),
     {"Telegraph: half ahead", "Телеграф: средний вперёд", "Telégrafo: meia força",
      "Transmetteur : en avant demie", "Telegrafo: avanti mezza"}},
    {"telegraph6",
     "6",
     none(),
     {"Telegraph: full ahead", "Телеграф: полный вперёд", "Telégrafo: toda a força",
      "Transmetteur : en avant toute", "Telegrafo: avanti tutta"}},
    {"telegraphUp",
     "W",
     none(),
     {"Telegraph: a step ahead", "Телеграф: шаг вперёд", "Telégrafo: um passo avante",
      "Transmetteur : un cran avant", "Telegrafo: un passo avanti"}},
    {"telegraphDown",
     "S",
     none(),
     {"Telegraph: a step astern", "Телеграф: шаг назад", "Telégrafo: um passo à ré",
      "Transmetteur : un cran arrière", "Telegrafo: un passo indietro"}},
    {"wheelLeft",
     "A",
     none(),
     {"Wheel to port", "Штурвал влево", "Leme a bombordo", "Barre à bâbord", "Timone a sinistra"}},
    {"wheelRight",
     "D",
     none(),
     {"Wheel to starboard", "Штурвал вправо", "Leme a estibordo", "Barre à tribord",
      "Timone a dritta"}},
    {"keyReturn",
     "Return",
     none(),
     {"Wheel amidships, confirm", "Штурвал прямо, да", "Leme a meio, confirmar",
      "Barre au centre, valider", "Timone al centro, conferma"}},
    {"targetDept0", "Q", none(), {"Surface", "Всплыть", "Emergir", "Faire surface", "Emersione"}},
    {"targetDeptP",
     "E",
     none(),
     {"Periscope depth", "Перископная глубина", "Cota periscópica", "Immersion périscopique",
      "Quota periscopica"}},
    {"diveDeeper", "R", none(), {"Dive deeper", "Глубже", "Mais fundo", "Plus profond", "Più giù"}},
    {"diveShallower",
     "F",
     none(),
     {"Rise shallower", "Мельче", "Mais raso", "Moins profond", "Più su"}},
    {"buttonAroundCam",
     "F1",
     none(),
     {"View: outside", "Вид: снаружи", "Vista: exterior", "Vue : extérieure", "Vista: esterna"}},
    {"buttonRubka",
     "F2",
     none(),
     {"View: conning tower", "Вид: рубка", "Vista: torre", "Vue : kiosque", "Vista: torretta"}},
    {"buttonPeriscope",
     "F3",
     none(),
     {"View: periscope", "Вид: перископ", "Vista: periscópio", "Vue : périscope",
      "Vista: periscopio"}},
    {"camModeView",
     "F4",
     none(),
     {"View: follow or free", "Вид: следить или свободно", "Vista: seguir ou livre",
      "Vue : suivre ou libre", "Vista: segui o libera"}},
    {"keyBinoculars", "B", none(), {"Binoculars", "Бинокль", "Binóculo", "Jumelles", "Binocolo"}},
    {"toggleInfoTask",
     "I",
     none(),
     {"Mission panel", "Панель задания", "Painel da missão", "Panneau de mission",
      "Pannello missione"}},
    {"toggleMap", "M", none(), {"Sea map", "Карта", "Mapa", "Carte", "Mappa"}},
    {"fireTorpeda",
     "T",
     none(),
     {"Fire a torpedo", "Пуск торпеды", "Disparar torpedo", "Lancer une torpille",
      "Lancia un siluro"}},
    {"mineSet",
     "L",
     none(),
     {"Lay a mine", "Поставить мину", "Lançar uma mina", "Mouiller une mine", "Posa una mina"}},
    {"pressGunButton", "G", none(), {"Deck gun", "Орудие", "Canhão", "Canon", "Cannone"}},
    {"pressMashGunButton",
     "H",
     none(),
     {"Machine gun", "Пулемёт", "Metralhadora", "Mitrailleuse", "Mitragliatrice"}},
    {"keyFire",
     "Space",
     none(),
     {"Fire (hold: machine gun)", "Огонь (держать: пулемёт)", "Fogo (segurar: metralhadora)",
      "Feu (maintenir : mitrailleuse)", "Fuoco (tenere: mitragliatrice)"}},
    {"keyUp",
     "Up",
     none(),
     {"Aim up", "Навести выше", "Apontar acima", "Pointer plus haut", "Mira in alto"}},
    {"keyDown",
     "Down",
     none(),
     {"Aim down", "Навести ниже", "Apontar abaixo", "Pointer plus bas", "Mira in basso"}},
    {"keyLeft",
     "Left",
     none(),
     {"Aim or steer left", "Навести или влево", "Apontar ou virar à esq.",
      "Pointer ou virer à gauche", "Mira o vira a sinistra"}},
    {"keyRight",
     "Right",
     none(),
     {"Aim or steer right", "Навести или вправо", "Apontar ou virar à dir.",
      "Pointer ou virer à droite", "Mira o vira a destra"}},
    {"togglePause", "P", none(), {"Pause", "Пауза", "Pausa", "Pause", "Pausa"}},
    {"keyEscape",
     "Escape",
     none(),
     {"Back, pause", "Назад, пауза", "Voltar, pausa", "Retour, pause", "Indietro, pausa"}},
    {"zoomIn",
     "PageUp",
     none(),
     {"Map: zoom in", "Карта: ближе", "Mapa: aproximar", "Carte : zoom avant",
      "Mappa: ingrandisci"}},
    {"zoomOut",
     "PageDown",
     none(),
     {"Map: zoom out", "Карта: дальше", "Mapa: afastar", "Carte : zoom arrière", "Mappa: riduci"}},
    {"timeFaster",
     "=",
     kFasterAliases,
     {"Map: time faster", "Карта: время быстрее", "Mapa: tempo mais rápido",
      "Carte : temps plus vite", "Mappa: tempo più veloce"}},
    {"timeSlower",
     "-",
     kSlowerAliases,
     {"Map: time slower", "Карта: время медленнее", "Mapa: tempo mais lento",
      "Carte : temps moins vite", "Mappa: tempo più lento"}},
    {"toggleFrameRate",
     "F9",
     none(),
     {"Frame-rate line", "Строка частоты кадров", "Linha de quadros/s", "Ligne des images/s",
      "Riga dei fotogrammi"}},
};

// Appended to, never reordered: the store keeps a key as its place here.
constexpr std::string_view kKeyboard[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Space", "Return", "Escape",
    "Tab", "Backspace", "Left", "Right", "Up", "Down", "PageUp", "PageDown", "Home", "End",
    "Insert", "Delete", "-", "=", "+", "[", "]", "\\", ";", "'", ",", ".", "/", "`", "Keypad 0",
    "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8",
    "Keypad 9", "Keypad .", "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "CapsLock",
    "Pause", "ScrollLock", "PrintScreen", "Numlock",
    // Where other layouts have digits and punctuation.
    "&", "\"", "(", ")", "!", ":", "*", "$", "<", ">", "^", "#", "@", "?", "_", "%"};

// Words for keys whose label is not simply their name. Keys without an entry are shown under their
// own name by keyWords.
struct KeyWords {
    std::string_view key;
    Five words;
};
const KeyWords kKeyWords[] = {
    {"Space", {"Space", "Пробел", "Espaço", "Espace", "Spazio"}},
    {"Escape", {"Esc", "Esc", "Esc", "Échap", "Esc"}},
    {"Return", {"Enter", "Enter", "Enter", "Entrée", "Invio"}},
    {"Left", {"Left", "Влево", "Esquerda", "Gauche", "Sinistra"}},
    {"Right", {"Right", "Вправо", "Direita", "Droite", "Destra"}},
    {"Up", {"Up", "Вверх", "Cima", "Haut", "Su"}},
    {"Down", {"Down", "Вниз", "Baixo", "Bas", "Giù"}},
};

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep pointers
// into it.
std::span<const KeyAction> keyActions() {
    return kActions;
}

// The name must match exactly, case included. An unknown name gives null, which callers have to
// check before reading words.
const KeyAction* keyAction(std::string_view name) {
    for (const KeyAction& a : kActions)
        if (a.name == name) return &a;
    return nullptr;
}

// Aliases count as well, so "=", "+", "Shift+=" and "Keypad +" all lead to timeFaster. The search
// is in the built-in keys, whatever the player has chosen; for the player's keys use holder.
const KeyAction* actionOfTableKey(std::string_view tableKey) {
    for (const KeyAction& a : kActions) {
        if (a.tableKey == tableKey) return &a;
        for (std::string_view alias : a.aliases)
            if (alias == tableKey) return &a;
    }
    return nullptr;
}

std::span<const std::string_view> keyboardKeys() {
    return kKeyboard;
}

// Codes are places in kKeyboard counted from 1: "A" is 1, "Z" is 26, "0" is 27 and "F1" is 37.
// Zero is therefore no key's code. A name outside the list, such as "Shift+=", gives no value, and
// the key screen then refuses it.
std::optional<int> keyCode(std::string_view keyName) {
    for (std::size_t i = 0; i < std::size(kKeyboard); ++i)
        if (kKeyboard[i] == keyName) return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::optional<std::string_view> keyNameOf(int code) {
    // The reverse of keyCode, with the range checked before the table is read: 1 gives "A", while
    // 0, negative numbers and numbers past the end give no value.
    if (code < 1 || code > static_cast<int>(std::size(kKeyboard))) return std::nullopt;
    return kKeyboard[code - 1];
}

// These two keys are in kKeyboard and have codes, so keyCode alone would let the player assign
// them; the key screen asks here as well.
bool reservedKey(std::string_view keyName) {
    return keyName == "`" || keyName == "F11";
}

// The name of a key as the player reads it: "Return" in language 4 is "Invio", while "F5" has no
// entry and comes back unchanged.
std::string keyWords(std::string_view keyName, int lng) {
    // A language out of range falls back to English instead of reading past the five words.
    const int l = lng >= 0 && lng < 5 ? lng : 0;
    for (const KeyWords& k : kKeyWords)
        if (k.key == keyName) return std::string(k.words[static_cast<std::size_t>(l)]);
    return std::string(keyName);
}

// Starts with every action on its table key. assign only changes entries that exist, so this also
// fixes the set of actions the object knows.
KeyAssignment::KeyAssignment() {
    for (const KeyAction& a : kActions) keys_[std::string(a.name)] = std::string(a.tableKey);
}

// Returns a reference into the map, whose text changes with a later assign; copy it to keep the
// old name. An unknown action gives the same empty string as an action without a key, and a static
// one, so that the reference stays valid.
const std::string& KeyAssignment::keyOf(std::string_view action) const {
    static const std::string kNone;
    auto it = keys_.find(action);
    return it == keys_.end() ? kNone : it->second;
}

// Finds the action that the player's key belongs to. An empty name is turned away first, because
// several actions may be without a key and the first of them would be taken for the holder.
const KeyAction* KeyAssignment::holder(std::string_view keyName) const {
    if (keyName.empty()) return nullptr;
    for (const auto& [action, key] : keys_)
        if (key == keyName) return keyAction(action);
    return nullptr;
}

// Gives an action a key and takes that key from whichever action had it, so one key does not serve
// two actions. An empty keyName just leaves the action without a key. Whether the key exists or is
// reserved is for the caller to check. keyName must not view a string held in this object, as
// clearing the former holder would change it midway.
bool KeyAssignment::assign(std::string_view action, std::string_view keyName) {
    auto it = keys_.find(action);
    if (it == keys_.end()) return false;
    if (!keyName.empty())
        for (auto& [other, key] : keys_)
            if (key == keyName && other != action) key.clear();
    it->second = std::string(keyName);
    return true;
}

// Lists only what differs from the table, so the default assignment gives an empty map. With
// togglePause on M and toggleMap without a key, P gets an empty entry and M leads to "P".
KeyBindings::KeyboardMap KeyAssignment::keyboardMap() const {
    KeyBindings::KeyboardMap map;
    // First pass: the old key and the aliases of each changed action get an empty entry, so they
    // no longer trigger it.
    for (const KeyAction& a : kActions) {
        if (keyOf(a.name) == a.tableKey) continue;
        map[std::string(a.tableKey)] = "";
        for (std::string_view alias : a.aliases) map[std::string(alias)] = "";
    }
    // Second pass, and it must be separate. If toggleMap takes P and togglePause is left without a
    // key, a single pass would set P to "M" and then blank it on reaching togglePause, which comes
    // later in the table. Written last, the player's keys win over the blanks.
    for (const KeyAction& a : kActions) {
        const std::string& key = keyOf(a.name);
        if (!key.empty() && key != a.tableKey) map[key] = std::string(a.tableKey);
    }
    return map;
}

}  // namespace tf::settings
