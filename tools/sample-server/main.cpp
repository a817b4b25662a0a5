// pondlet-sample-server [--port N] [--data DIR] [--sample DIR] [--movies DIR] [--listening-file FILE]:
// answers the main API on 127.0.0.1 from the sample kindergarten until SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "SampleData.h"
#include "SampleServer.h"
#include "core/AtomicFile.h"

namespace {

constexpr int kDefaultPort = 8080;

// Defaults for what the command line leaves out; the sample and movie folders come from values
// fixed when the program is built.
struct Options {
  int port = kDefaultPort;
  // When empty, the kindergarten lives in memory only and every change ends with the run.
  std::optional<std::filesystem::path> data;
  std::filesystem::path sample = POND_SAMPLE_DATA_DIR;
  std::filesystem::path movies = POND_SAMPLE_MOVIES_DIR;
  std::optional<std::filesystem::path> listeningFile;
};

void printUsage(std::ostream& out) {
  out << "usage: pondlet-sample-server [--port N] [--data DIR] [--sample DIR] [--movies DIR] [--listening-file FILE]\n"
         "  --port N               port on 127.0.0.1 (default "
      << kDefaultPort
      << "; 0 picks a free one)\n"
         "  --data DIR             keep the kindergarten's state in DIR from run to run (started\n"
         "                         from the sample when DIR has none); without it, changes last\n"
         "                         as long as the run\n"
         "  --sample DIR           the sample kindergarten's JSON files\n"
         "                         (default " POND_SAMPLE_DATA_DIR ")\n"
         "  --movies DIR           the movies served under media/\n"
         "                         (default " POND_SAMPLE_MOVIES_DIR ")\n"
         "  --listening-file FILE  once it accepts requests, write the listening line into FILE\n"
         "                         (whole, by renaming a temporary file)\n";
}

std::optional<int> parsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be a number from 0 to 65535. "80x" stops early and "-1" is out of range,
  // so both give none.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

// None after a usage error, which has been reported.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  // Every option takes the next argument as its value; an option given twice keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    const bool known = flag == "--port" || flag == "--data" || flag == "--sample" || flag == "--movies" ||
                       flag == "--listening-file";
    // An unknown flag, or a known one with nothing after it, ends parsing with a usage error.
    if (!known || i + 1 >= argc) {
      std::cerr << "pondlet-sample-server: unknown or incomplete option: " << flag << '\n';
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    if (flag == "--data") {
      options.data = value;
    } else if (flag == "--sample") {
      options.sample = value;
    } else if (flag == "--movies") {
      options.movies = value;
    } else if (flag == "--listening-file") {
      options.listeningFile = value;
    } else if (const std::optional<int> port = parsePort(value)) {
      options.port = *port;
    } else {
      std::cerr << "pondlet-sample-server: not a port: " << value << '\n';
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // "--help" is looked for first and anywhere, so it wins even over options that would fail to
  // parse.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      printUsage(std::cout);
      return EXIT_SUCCESS;
    }
  }
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    printUsage(std::cerr);
    // Exit status 2 marks a usage error, apart from EXIT_FAILURE for a failure while running.
    return 2;
  }

  // Blocked before any thread starts, so every thread inherits the mask and only
  // the sigwait below receives them; a write to a closed connection must not end
  // the process.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    // With --data the state is kept in that folder, started from the sample when it holds none;
    // without it the sample is loaded into memory only. Loading errors throw and are reported
    // below.
    sampleserver::SampleServer server(options->data ? sampleserver::SampleData::keep(*options->data, options->sample)
                                                    : sampleserver::SampleData::load(options->sample),
                                      &std::cerr);
    // Set before start(), as SampleServer requires.
    server.serveMovies(options->movies);
    // Throws std::runtime_error when the port cannot be bound, which ends the run with
    // EXIT_FAILURE.
    const int port = server.start(options->port);
    const std::string listening = "listening on http://127.0.0.1:" + std::to_string(port) + "/\n";
    // Flushed at once, so a process reading standard output sees the line as soon as requests are
    // accepted.
    std::cout << listening << std::flush;
    if (options->listeningFile) {
      // Written only after start() returned, so the file's appearance tells a waiting process that
      // the port is open. Written whole by a rename, it is never read half-written. A non-empty
      // error code ends the run.
      if (auto failed = platform::writeFileAtomically(*options->listeningFile, listening)) {
        throw std::runtime_error("cannot write " + options->listeningFile->string() + ": " + failed.message());
      }
    }
    int received = 0;
    // Blocks this thread until SIGINT or SIGTERM arrives; which of the two it was is not used.
    sigwait(&stopSignals, &received);
    // Stops listening and finishes the requests in progress before the server is destroyed at the
    // end of the block.
    server.stop();
  } catch (const std::exception& error) {
    // Any std::exception from loading, binding or writing the listening file ends the run here,
    // with one line on standard error.
    std::cerr << "pondlet-sample-server: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
