/*
 * Words the troubles of the save file in the player's language and reports each one twice, in the
 * window through tellPlayer and on standard error through logLine. tellStoreNotice reports one
 * notice handed to it, while watchStoreFailures leaves a listener on the store that reports failed
 * saves as they happen. Both get their words from functions that take the language as an argument
 * and touch no world, and both read the current language only at the moment of telling. The
 * listener remembers which kinds of failure it has told, so a save that keeps failing does not
 * repeat its message.
 */
#include "content/store_notices.hpp"

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string_view>

#include "career/menu_script_fields.hpp"
#include "content/notice_banner.hpp"
#include "content/notice_text.hpp"
#include "engine/world.hpp"

namespace tf::content {

namespace {

using notice_text::fill;
using notice_text::Five;
using notice_text::pick;

// {file}, {kept}, {time} and {program} are filled in.
constexpr Five kDamaged = {
    "The saved game could not be read; the damaged file was kept as {kept} and a new career "
    "was started.",
    "Сохранённую игру не удалось прочитать; повреждённый файл сохранён как {kept}, начата "
    "новая карьера.",
    "Não foi possível ler o jogo salvo; o arquivo danificado foi guardado como {kept} e uma "
    "nova carreira foi iniciada.",
    "La partie sauvegardée n’a pas pu être lue ; le fichier endommagé a été conservé sous "
    "{kept} et une nouvelle carrière a commencé.",
    "Impossibile leggere la partita salvata; il file danneggiato è stato conservato come "
    "{kept} ed è iniziata una nuova carriera.",
};
// {time} takes the notice's `when` text as it stands; no date is formatted here.
constexpr Five kRestored = {
    "The save was damaged; the game was restored from {time}. The damaged file was kept as "
    "{kept}.",
    "Сохранение было повреждено; игра восстановлена из копии от {time}. Повреждённый файл "
    "сохранён как {kept}.",
    "O jogo salvo estava danificado; o jogo foi restaurado de {time}. O arquivo danificado "
    "foi guardado como {kept}.",
    "La sauvegarde était endommagée ; la partie a été restaurée depuis {time}. Le fichier "
    "endommagé a été conservé sous {kept}.",
    "Il salvataggio era danneggiato; la partita è stata ripristinata dal {time}. Il file "
    "danneggiato è stato conservato come {kept}.",
};
constexpr Five kUnsaved = {
    "The save file {file} cannot be written; the game goes on, but progress cannot be saved.",
    "Файл сохранения {file} недоступен для записи; игра продолжается, но прогресс не "
    "сохранится.",
    "O arquivo de salvamento {file} não pode ser gravado; o jogo continua, mas o progresso "
    "não pode ser salvo.",
    "Le fichier de sauvegarde {file} ne peut pas être écrit ; le jeu continue, mais la "
    "progression ne peut pas être sauvegardée.",
    "Il file di salvataggio {file} non può essere scritto; il gioco continua, ma i progressi "
    "non possono essere salvati.",
};
// {program} is the one placeholder filled inside the switch of storeNoticeText, because it has a
// substitute when the holder is unknown.
constexpr Five kLocked = {
    "The save file {file} is locked by {program}; progress cannot be saved. Close that "
    "program and start the game again.",
    "Файл сохранения {file} заблокирован программой {program}; прогресс не сохранится. "
    "Закройте эту программу и запустите игру снова.",
    "O arquivo de salvamento {file} está bloqueado por {program}; o progresso não pode ser "
    "salvo. Feche esse programa e inicie o jogo novamente.",
    "Le fichier de sauvegarde {file} est verrouillé par {program} ; la progression ne peut "
    "pas être sauvegardée. Fermez ce programme et relancez le jeu.",
    "Il file di salvataggio {file} è bloccato da {program}; i progressi non possono essere "
    "salvati. Chiudi quel programma e riavvia il gioco.",
};
// Stands in for {program} in kLocked when the notice names no holder.
constexpr Five kAnotherProgram = {
    "another program",    "другой программой",  "outro programa",
    "un autre programme", "un altro programma",
};

// From here on come the texts for saves that fail during play. saveFailureText fills only {file}
// in them, so another placeholder would reach the player unfilled.
constexpr Five kFailReadOnly = {
    "Progress cannot be saved: the save file {file} cannot be written.",
    "Прогресс не сохраняется: файл сохранения {file} недоступен для записи.",
    "O progresso não pode ser salvo: o arquivo de salvamento {file} não pode ser gravado.",
    "La progression ne peut pas être sauvegardée : le fichier {file} ne peut pas être écrit.",
    "I progressi non possono essere salvati: il file di salvataggio {file} non può essere "
    "scritto.",
};
// Names no file, since the trouble lies with the disk; the common fill at the end of
// saveFailureText finds nothing to replace.
constexpr Five kFailFull = {
    "The game could not be saved: the disk is full.",
    "Игру не удалось сохранить: диск заполнен.",
    "Não foi possível salvar o jogo: o disco está cheio.",
    "La partie n’a pas pu être sauvegardée : le disque est plein.",
    "Impossibile salvare la partita: il disco è pieno.",
};
constexpr Five kFailLocked = {
    "The game could not be saved: the save file {file} is locked by another program.",
    "Игру не удалось сохранить: файл сохранения {file} заблокирован другой программой.",
    "Não foi possível salvar o jogo: o arquivo {file} está bloqueado por outro programa.",
    "La partie n’a pas pu être sauvegardée : le fichier {file} est verrouillé par un autre "
    "programme.",
    "Impossibile salvare la partita: il file {file} è bloccato da un altro programma.",
};
constexpr Five kFailOther = {
    "The game could not be saved to {file}.",
    "Игру не удалось сохранить в {file}.",
    "Não foi possível salvar o jogo em {file}.",
    "La partie n’a pas pu être sauvegardée dans {file}.",
    "Impossibile salvare la partita in {file}.",
};

// Read anew at each call, so a message told after a change of language comes out in the new one.
int currentLanguage() {
    return MenuScriptFields::lng;
}

// The message and detail are passed as arguments and not as the format, so a percent sign in a
// file path is printed as it is.
void logLine(const std::string& message, const std::string& detail) {
    // Without a detail the brackets are left out too, which spares the log an empty "()".
    if (detail.empty())
        std::fprintf(stderr, "tinfish: %s\n", message.c_str());
    else
        std::fprintf(stderr, "tinfish: %s (%s)\n", message.c_str(), detail.c_str());
}

}  // namespace

// Chooses the template by kind, then fills the placeholders common to the kinds. An empty result
// means there is nothing to tell, and tellStoreNotice stops on it.
std::string storeNoticeText(const Store::Notice& n, int lng) {
    using K = Store::Notice::Kind;
    std::string text;
    switch (n.kind) {
        case K::None:
            return {};
        case K::Damaged:
            text = std::string(pick(kDamaged, lng));
            break;
        case K::Restored:
            text = std::string(pick(kRestored, lng));
            break;
        case K::Unsaved:
            text = std::string(pick(kUnsaved, lng));
            break;
        case K::Locked:
            // The fallback is made a std::string so that both branches have one type. For example,
            // an empty holder with lng 0 gives "is locked by another program".
            text = fill(pick(kLocked, lng), "program",
                        n.holder.empty() ? std::string(pick(kAnotherProgram, lng)) : n.holder);
            break;
    }
    // These three run for every kind that has a text, though no template uses all of them:
    // kDamaged has only {kept}, while kRestored has {time} and {kept}.
    text = fill(text, "file", n.file);
    text = fill(text, "kept", n.kept);
    return fill(text, "time", n.when);
}

std::string saveFailureText(Store::Failure failure, const std::string& file, int lng) {
    using F = Store::Failure;
    // A view is enough here, as the texts are constants that live as long as the program; fill
    // makes the string that is returned.
    std::string_view text;
    switch (failure) {
        case F::None:
            return {};
        case F::ReadOnly:
            text = pick(kFailReadOnly, lng);
            break;
        case F::DiskFull:
            text = pick(kFailFull, lng);
            break;
        case F::Locked:
            text = pick(kFailLocked, lng);
            break;
        // NotOpen has no wording of its own and shares the general text with Other.
        case F::NotOpen:
        case F::Other:
            text = pick(kFailOther, lng);
            break;
    }
    return fill(text, "file", file);
}

void tellStoreNotice(World& world, const Store::Notice& notice) {
    if (notice.kind == Store::Notice::Kind::None) return;
    const std::string text = storeNoticeText(notice, currentLanguage());
    if (text.empty()) return;
    // The detail goes to the log alone; the banner shows just the translated sentence.
    logLine(text, notice.detail);
    tellPlayer(world, text);
}

// Call this once the store has settled whether it is saving, because that is looked at here a
// single time and decides which kinds count as told already. The listener holds a reference to the
// store, so the store must live as long as the listener can be called.
void watchStoreFailures(World& world) {
    Store& store = world.store();
    // Kept beside the pointer so that the listener can ask whether this same world still exists
    // before it uses it.
    const std::uint64_t serial = world.serial();
    // Shared ownership lets the set outlive this function, and copies of the listener all look at
    // the same set.
    auto told = std::make_shared<std::set<Store::Failure>>();
    World* w = &world;
    // A store that plays in memory was announced at start-up: its first failed save is the
    // same news and is not told twice.
    if (!store.saving())
        told->insert(Store::Failure::ReadOnly), told->insert(Store::Failure::Locked);
    store.setFailureListener([w, serial, told, &store](Store::Failure f,
                                                       const std::string& message) {
        // Must come first: w may point to a world that is gone, and nothing may be read through it
        // until this check has passed.
        if (!World::alive(w, serial)) return;
        // insert reports false for a kind already in the set, so one call both tests and records
        // it. A disk that stays full is told at its first failure only, while a later Locked is
        // still told.
        if (!told->insert(f).second) return;
        const std::string text = saveFailureText(f, store.file().string(), currentLanguage());
        // The message says what failed already: the log adds only the store's reason.
        std::string why = message;
        // The longer prefix has to be tried first. "The game could not be saved: no space" becomes
        // "no space"; with the short one first, ": no space" would be left. A message that is only
        // the bare sentence becomes empty, and logLine then drops the brackets.
        for (const char* said : {"The game could not be saved: ", "The game could not be saved"})
            if (why.rfind(said, 0) == 0) why = why.substr(std::string_view(said).size());
        logLine(text, why);
        tellPlayer(*w, text);
    });
}

}  // namespace tf::content
