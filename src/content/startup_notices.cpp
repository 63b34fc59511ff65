/*
 * Words the start-up troubles for the player in one of five languages. For a missing window the
 * work takes two steps: noWindowKind sorts the error text and the two display variables into a
 * NoWindow value, and noWindowText turns that value into a message. The sound notice needs no such
 * sorting, since a flag picks its text. The functions share only constant tables and keep no
 * state, so they can be called in any order.
 */
#include "content/startup_notices.hpp"

#include <array>
#include <string_view>

#include "content/notice_text.hpp"

namespace tf::content {

namespace {

using notice_text::fill;
using notice_text::Five;
using notice_text::pick;

// The entries stand in the order English, Russian, Portuguese, French, Italian, as in the other
// tables here. The language number picks by position, so a new text must keep this order.
constexpr Five kSilent = {
    "No sound device could be opened; the game runs silent.",
    "Не удалось открыть звуковое устройство; игра идёт без звука.",
    "Não foi possível abrir um dispositivo de som; o jogo segue sem som.",
    "Aucun périphérique audio n’a pu être ouvert ; le jeu continue sans son.",
    "Impossibile aprire un dispositivo audio; il gioco prosegue senza suono.",
};
// {file} must stay spelled the same in all five texts, because soundNoticeText fills it by that
// name.
constexpr Five kNotRecording = {
    "The sound could not be recorded to {file}; the game plays on its sound device.",
    "Звук не удалось записать в {file}; игра звучит через звуковое устройство.",
    "Não foi possível gravar o som em {file}; o jogo toca no dispositivo de som.",
    "Le son n’a pas pu être enregistré dans {file} ; le jeu joue sur le périphérique audio.",
    "Impossibile registrare il suono in {file}; il gioco suona sul dispositivo audio.",
};
// Has no placeholder, so noWindowText returns it without a call to fill.
constexpr Five kNoDisplay = {
    "Tinfish needs a display for its window, and none is set (DISPLAY and WAYLAND_DISPLAY are "
    "empty). Start it from the desktop, or run tinfish --headless.",
    "Для окна Tinfish нужен дисплей, но он не задан (DISPLAY и WAYLAND_DISPLAY пусты). "
    "Запустите игру с рабочего стола или выполните tinfish --headless.",
    "O Tinfish precisa de uma tela para a sua janela, e nenhuma está definida (DISPLAY e "
    "WAYLAND_DISPLAY estão vazios). Inicie-o pela área de trabalho ou use tinfish --headless.",
    "Tinfish a besoin d’un écran pour sa fenêtre, et aucun n’est défini (DISPLAY et "
    "WAYLAND_DISPLAY sont vides). Lancez-le depuis le bureau, ou utilisez tinfish --headless.",
    "Tinfish ha bisogno di uno schermo per la sua finestra, e nessuno è impostato (DISPLAY e "
    "WAYLAND_DISPLAY sono vuoti). Avvialo dal desktop, oppure usa tinfish --headless.",
};
constexpr Five kUnreachable = {
    "The display {display} could not be reached: is its server running, and may this user "
    "use it (xauth)? tinfish --headless runs the game without a window.",
    "Не удалось подключиться к дисплею {display}: запущен ли его сервер и есть ли у этого "
    "пользователя доступ (xauth)? tinfish --headless запускает игру без окна.",
    "Não foi possível alcançar a tela {display}: o servidor dela está rodando, e este usuário "
    "pode usá-la (xauth)? tinfish --headless roda o jogo sem janela.",
    "L’écran {display} est injoignable : son serveur tourne-t-il, et cet utilisateur a-t-il le "
    "droit de s’en servir (xauth) ? tinfish --headless lance le jeu sans fenêtre.",
    "Impossibile raggiungere lo schermo {display}: il suo server è in funzione, e questo utente "
    "può usarlo (xauth)? tinfish --headless avvia il gioco senza finestra.",
};
constexpr Five kNoOpenGl = {
    "Tinfish could not open its window: the display offers neither OpenGL 3.3 nor OpenGL ES "
    "3.0. tinfish --headless runs the game without a window.",
    "Tinfish не смог открыть окно: дисплей не поддерживает ни OpenGL 3.3, ни OpenGL ES 3.0. "
    "tinfish --headless запускает игру без окна.",
    "O Tinfish não conseguiu abrir a janela: a tela não oferece OpenGL 3.3 nem OpenGL ES 3.0. "
    "tinfish --headless roda o jogo sem janela.",
    "Tinfish n’a pas pu ouvrir sa fenêtre : l’écran n’offre ni OpenGL 3.3 ni OpenGL ES 3.0. "
    "tinfish --headless lance le jeu sans fenêtre.",
    "Tinfish non ha potuto aprire la finestra: lo schermo non offre né OpenGL 3.3 né OpenGL "
    "ES 3.0. tinfish --headless avvia il gioco senza finestra.",
};

}  // namespace

// Silence outranks a failed recording: with silent true, the recording path is ignored and only
// the missing device is told.
std::string soundNoticeText(bool silent, const std::string& recording, int lng) {
    if (silent) return std::string(pick(kSilent, lng));
    return fill(pick(kNotRecording, lng), "file", recording);
}

// Depends on the wording of openError: only a text that begins with "no display" leads to the two
// display kinds, and any other text, even an empty one, gives NoOpenGl.
NoWindow noWindowKind(const std::string& openError, const char* display, const char* wayland) {
    if (!openError.starts_with("no display")) return NoWindow::NoOpenGl;
    // A null pointer and an empty string both count as not set. With display ":0" and wayland
    // null, named is true and the result is DisplayUnreachable; with both unset it is NoDisplay.
    const bool named = (display && *display) || (wayland && *wayland);
    return named ? NoWindow::DisplayUnreachable : NoWindow::NoDisplay;
}

std::string noWindowText(NoWindow kind, const std::string& display, int lng) {
    switch (kind) {
        case NoWindow::NoDisplay:
            return std::string(pick(kNoDisplay, lng));
        case NoWindow::DisplayUnreachable:
            return fill(pick(kUnreachable, lng), "display", display);
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enum.
        case NoWindow::NoOpenGl:
            break;
    }
    return std::string(pick(kNoOpenGl, lng));
}

}  // namespace tf::content
