#pragma once
// A person at a terminal, through libedit: a prompt, line editing and the history of
// this run's lines (the arrow keys). While the person types, the editor reads each
// key through this source, which waits for the terminal kKeyWaitMs at a time and
// hands the time between keys to the app (LineSource::WhileWaiting).
//
// Ctrl-C ends the run: while one of these exists, SIGINT (and a Ctrl-C key the editor
// reads) only marks the source as interrupted, for the console to end cleanly; the
// editor gives the terminal its mode back whenever it returns a line. Ctrl-D on an
// empty line ends the input. Typed text is read as UTF-8 whatever the locale says.

#include <histedit.h>
#include <signal.h>

#include <string>

#include "console/LineSource.h"

namespace platform {

class TerminalLines : public LineSource {
 public:
  explicit TerminalLines(std::string prompt = "pondlet> ");
  ~TerminalLines() override;
  TerminalLines(const TerminalLines&) = delete;
  TerminalLines& operator=(const TerminalLines&) = delete;

  Input next(const WhileWaiting& whileWaiting) override;
  bool interrupted() const override;
  // While the editor holds a line: clears the prompt's line for the output, then draws
  // the prompt and the half-typed line again below it.
  void beforeOutput() override;
  void afterOutput() override;

 private:
  static char* promptOf(EditLine* editor);
  static TerminalLines& of(EditLine* editor);
  static int readCharacter(EditLine* editor, wchar_t* out);

  std::string prompt_;
  EditLine* editor_ = nullptr;
  History* history_ = nullptr;
  const WhileWaiting* whileWaiting_ = nullptr;  // set while the editor waits for a line
  struct sigaction previousSigint_ {};
  std::string previousCtype_ = "C";
};

}  // namespace platform
