/*
 * Looks up the settings screen's wording by text key and language, and fills in the {a}, {b} and
 * {c} fields. The plain text function returns a view into the table's constant strings; the one
 * with values copies that view into a string and edits the copy. The language number is an index
 * into both Five and kLanguages, so the order English, Russian, Portuguese, French, Italian must
 * be the same in both.
 */
#include "settings/settings_texts.hpp"

#include <array>

namespace tf::settings {

namespace {

using Five = std::array<std::string_view, 5>;

// The key is stored with its words, so the order of kTexts need not follow the enum. If a key
// stood twice, the first entry would win.
struct Entry {
    Text key;
    Five words;
};

// Fields: {a}, {b}, {c} in the order the caller gives them ({n}, {k} are {a}).
const Entry kTexts[] = {
    {Text::Title, {"SETTINGS", "НАСТРОЙКИ", "CONFIGURAÇÕES", "PARAMÈTRES", "IMPOSTAZIONI"}},
    {Text::Master,
     {"Master volume", "Общая громкость", "Volume geral", "Volume général", "Volume generale"}},
    {Text::Effects, {"Effects", "Эффекты", "Efeitos", "Effets", "Effetti"}},
    {Text::Music, {"Music", "Музыка", "Música", "Musique", "Musica"}},
    {Text::Ambience,
     {"Sea and wind", "Море и ветер", "Mar e vento", "Mer et vent", "Mare e vento"}},
    {Text::Display, {"Display", "Экран", "Tela", "Affichage", "Schermo"}},
    {Text::Fullscreen,
     {"Fullscreen", "Во весь экран", "Tela cheia", "Plein écran", "Schermo intero"}},
    {Text::Windowed, {"Window", "В окне", "Janela", "Fenêtre", "Finestra"}},
    {Text::WindowSize,
     {"Window size", "Размер окна", "Tamanho da janela", "Taille de fenêtre",
      "Dimensioni finestra"}},
    {Text::UiScale,
     {"Interface size", "Размер интерфейса", "Tamanho da interface", "Taille de l'interface",
      "Dimensione interfaccia"}},
    {Text::FitsUpTo,
     {"this window fits up to {a} %", "в это окно входит до {a} %", "nesta janela cabe até {a} %",
      "cette fenêtre admet jusqu'à {a} %", "in questa finestra entra fino a {a} %"}},
    {Text::Language, {"Language", "Язык", "Idioma", "Langue", "Lingua"}},
    {Text::FrameRate,
     {"Frame-rate line", "Частота кадров", "Quadros por segundo", "Images par seconde",
      "Fotogrammi al secondo"}},
    {Text::On, {"Shown", "Показана", "Visível", "Affichée", "Visibile"}},
    {Text::Off, {"Hidden", "Скрыта", "Oculta", "Masquée", "Nascosta"}},
    {Text::Keys, {"Keys", "Клавиши", "Teclas", "Touches", "Tasti"}},
    {Text::Back, {"Back", "Назад", "Voltar", "Retour", "Indietro"}},
    {Text::KeysTitle, {"KEYS", "КЛАВИШИ", "TECLAS", "TOUCHES", "TASTI"}},
    {Text::RestoreDefaults,
     {"Restore defaults", "Вернуть исходные", "Restaurar padrões", "Rétablir par défaut",
      "Ripristina predefiniti"}},
    {Text::PressKeyFor,
     {"Press the new key for \"{a}\" (Esc: cancel)", "Нажмите новую клавишу: «{a}» (Esc — отмена)",
      "Pressione a nova tecla para \"{a}\" (Esc: cancelar)",
      "Appuyez sur la nouvelle touche : « {a} » (Échap : annuler)",
      "Premi il nuovo tasto per «{a}» (Esc: annulla)"}},
    {Text::Waiting, {"...", "...", "...", "...", "..."}},
    {Text::Conflict,
     {"{a} is already the key of \"{b}\". Move it here?",
      "{a} уже назначена: «{b}». Перенести сюда?", "{a} já é a tecla de \"{b}\". Mover para cá?",
      "{a} est déjà la touche de « {b} ». La déplacer ici ?",
      "{a} è già il tasto di «{b}». Spostarlo qui?"}},
    {Text::Move, {"Move", "Перенести", "Mover", "Déplacer", "Sposta"}},
    {Text::Cancel, {"Cancel", "Отмена", "Cancelar", "Annuler", "Annulla"}},
    {Text::Reserved,
     {"{a} is kept for the console or fullscreen.",
      "{a} занята консолью или полноэкранным режимом.",
      "{a} é reservada ao console ou à tela cheia.",
      "{a} est réservée à la console ou au plein écran.",
      "{a} è riservato alla console o allo schermo intero."}},
    {Text::Unusable,
     {"That key cannot be used.", "Эту клавишу нельзя назначить.", "Essa tecla não pode ser usada.",
      "Cette touche ne peut pas servir.", "Quel tasto non si può usare."}},
    {Text::NoKey, {"(none)", "(нет)", "(nenhuma)", "(aucune)", "(nessuno)"}},
    {Text::Moved,
     {"{a} now: \"{b}\". \"{c}\" has no key.", "{a} теперь: «{b}». У «{c}» нет клавиши.",
      "{a} agora: \"{b}\". \"{c}\" ficou sem tecla.",
      "{a} désormais : « {b} ». « {c} » n'a plus de touche.",
      "{a} ora: «{b}». «{c}» non ha più tasto."}},
    {Text::Restored,
     {"Every key is back on its default.", "Все клавиши снова исходные.",
      "Todas as teclas voltaram ao padrão.", "Toutes les touches sont revenues par défaut.",
      "Tutti i tasti sono tornati predefiniti."}},
    {Text::Damaged,
     {"Some settings could not be read back and are at their defaults again.",
      "Часть настроек не удалось прочитать: они снова исходные.",
      "Algumas configurações não puderam ser lidas e voltaram ao padrão.",
      "Certains paramètres étaient illisibles et sont revenus par défaut.",
      "Alcune impostazioni non erano leggibili e sono tornate predefinite."}},
    {Text::MenuButton, {"SETTINGS", "НАСТРОЙКИ", "CONFIGURAÇÕES", "PARAMÈTRES", "IMPOSTAZIONI"}},
    {Text::PauseButton, {"Settings", "Настройки", "Configurações", "Paramètres", "Impostazioni"}},
    {Text::Hint,
     {"Click a key, then press the new one.", "Щёлкните клавишу, затем нажмите новую.",
      "Clique numa tecla e pressione a nova.", "Cliquez une touche, puis appuyez la nouvelle.",
      "Clicca un tasto, poi premi il nuovo."}},
};

// Indexed by the language number, with each language named in itself, so the list reads the same
// whatever language is showing.
constexpr std::string_view kLanguages[] = {"English", "Русский", "Português", "Français",
                                           "Italiano"};

// Replaces every occurrence of field and leaves s alone if there is none.
void fill(std::string& s, std::string_view field, std::string_view value) {
    // The search resumes after the inserted value, so a value that itself contains the field is
    // not filled again: with "{a}" put in for "{a}" at 0, the next search starts at 3 and the loop
    // ends.
    for (size_t at = s.find(field); at != std::string::npos; at = s.find(field, at + value.size()))
        s.replace(at, field.size(), value);
}

}  // namespace

std::string_view text(Text key, int lng) {
    // lng is tested before the cast, since a negative number would become a huge index; anything
    // outside 0..4 gives English.
    const size_t l = lng >= 0 && lng < 5 ? static_cast<size_t>(lng) : 0;
    for (const Entry& e : kTexts)
        if (e.key == key) return e.words[l];
    // Reached when a key has no entry in kTexts. A new enum value therefore compiles without its
    // words and shows as an empty text until they are added.
    return {};
}

// The call inside picks the plain lookup, because a has no default value and two arguments fit
// only that overload. Text::Moved in language 0 with the values W, Up and Down gives: W now: "Up".
// "Down" has no key. Values left out are empty, so their fields vanish from the text.
std::string text(Text key, int lng, std::string_view a, std::string_view b, std::string_view c) {
    std::string s(text(key, lng));
    fill(s, "{a}", a);
    fill(s, "{b}", b);
    fill(s, "{c}", c);
    return s;
}

// Falls back as text does: -1 or 5 gives English. The view points at a constant string and stays
// valid.
std::string_view languageName(int lng) {
    return kLanguages[lng >= 0 && lng < 5 ? lng : 0];
}

}  // namespace tf::settings
