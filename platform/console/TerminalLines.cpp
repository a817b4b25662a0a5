/*
 * Reads a person's lines through libedit, with history, and polls stdin in 50 ms steps so the
 * app's work runs between keys. The constructor installs a SIGINT handler and a UTF-8 character
 * type, and the destructor restores both. next lends its wait callback to readCharacter only for
 * the call to el_gets, and beforeOutput and afterOutput act only during that call.
 */
#include "console/TerminalLines.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string_view>

namespace platform {

namespace {

constexpr int kHistoryLines = 500;
constexpr char kCtrlC = 0x03;

// Set by the SIGINT handler and by a Ctrl-C key; read on the loop's thread.
volatile sig_atomic_t interruptedFlag = 0;

void onInterrupt(int) { interruptedFlag = 1; }

}  // namespace

TerminalLines::TerminalLines(std::string prompt) : prompt_(std::move(prompt)) {
  interruptedFlag = 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // The previous handler is kept in previousSigint_ so that the destructor can put it back.
  sigaction(SIGINT, &action, &previousSigint_);
  // Line editing works on characters: typed Chinese needs a UTF-8 character type.
  if (const char* now = setlocale(LC_CTYPE, nullptr)) previousCtype_ = now;
  // The environment's locale is used when it has a UTF-8 codeset; otherwise C.UTF-8 is set, so
  // that mbrtowc below decodes UTF-8.
  if (setlocale(LC_CTYPE, "") == nullptr || std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
    setlocale(LC_CTYPE, "C.UTF-8");
  }

  history_ = history_init();
  HistEvent event;
  history(history_, &event, H_SETSIZE, kHistoryLines);
  // Keeps the last 500 lines and does not enter a line equal to the one just before it.
  history(history_, &event, H_SETUNIQUE, 1);
  editor_ = el_init("pondlet", stdin, stdout, stderr);
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  // With its signal handling off, the editor leaves SIGINT to onInterrupt.
  el_set(editor_, EL_SIGNAL, 0);
  el_set(editor_, EL_PROMPT, &TerminalLines::promptOf);
  el_set(editor_, EL_HIST, history, history_);
  el_set(editor_, EL_GETCFN, &TerminalLines::readCharacter);
  el_source(editor_, nullptr);  // the person's own ~/.editrc, when there is one
}

TerminalLines::~TerminalLines() {
  el_end(editor_);
  history_end(history_);
  setlocale(LC_CTYPE, previousCtype_.c_str());
  sigaction(SIGINT, &previousSigint_, nullptr);
}

TerminalLines& TerminalLines::of(EditLine* editor) {
  void* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return *static_cast<TerminalLines*>(self);
}

char* TerminalLines::promptOf(EditLine* editor) { return of(editor).prompt_.data(); }

int TerminalLines::readCharacter(EditLine* editor, wchar_t* out) {
  TerminalLines& self = of(editor);
  std::mbstate_t state{};
  for (;;) {
    if (interruptedFlag != 0) return -1;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&terminal, 1, static_cast<int>(kKeyWaitMs));
    if (ready < 0 && errno != EINTR) return -1;
    if (ready <= 0) {
      // When the wait callback returns true, -1 makes el_gets return null, and next then reports
      // the end of input.
      if (self.whileWaiting_ != nullptr && (*self.whileWaiting_)()) return -1;
      continue;
    }
    char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 0) return 0;  // the terminal is gone
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (byte == kCtrlC) {  // the terminal passed the key on instead of a signal
      interruptedFlag = 1;
      return -1;
    }
    // Each byte is passed on its own while the state carries over, so a three-byte character gives
    // -2 twice and returns after its third byte.
    const std::size_t decoded = std::mbrtowc(out, &byte, 1, &state);
    if (decoded == static_cast<std::size_t>(-2)) continue;  // the character goes on
    if (decoded == static_cast<std::size_t>(-1)) {
      state = {};  // not UTF-8: the byte is dropped
      continue;
    }
    return 1;
  }
}

LineSource::Input TerminalLines::next(const WhileWaiting& whileWaiting) {
  whileWaiting_ = &whileWaiting;
  int count = 0;
  const char* got = el_gets(editor_, &count);
  whileWaiting_ = nullptr;
  // The interrupt flag decides the status: the same null result from el_gets is interrupted after
  // a Ctrl-C and end otherwise.
  if (interruptedFlag != 0 || got == nullptr || count <= 0) {
    std::fputs("\n", stdout);  // the shell's prompt goes on a line of its own
    std::fflush(stdout);
    return {interruptedFlag != 0 ? Status::interrupted : Status::end, {}};
  }
  std::string line(got, static_cast<std::size_t>(count));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // Lines that are empty or only blanks stay out of the history.
  if (line.find_first_not_of(" \t") != std::string::npos) {
    HistEvent event;
    history(history_, &event, H_ENTER, line.c_str());
  }
  return {Status::line, std::move(line)};
}

bool TerminalLines::interrupted() const { return interruptedFlag != 0; }

void TerminalLines::beforeOutput() {
  // A half-typed line is on screen only while next waits; carriage return and erase-line wipe it
  // before the output.
  if (whileWaiting_ == nullptr) return;
  std::fputs("\r\033[K", stdout);
  std::fflush(stdout);
}

void TerminalLines::afterOutput() {
  if (whileWaiting_ == nullptr) return;
  // EL_REFRESH draws the prompt and the typed text again below the output just printed.
  el_set(editor_, EL_REFRESH);
  std::fflush(stdout);
}

}  // namespace platform
