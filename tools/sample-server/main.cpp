// pondlet-sample-server [--port N] [--data DIR]: answers the main API on
// 127.0.0.1 from the sample kindergarten until SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "SampleData.h"
#include "SampleServer.h"

namespace {

constexpr int kDefaultPort = 8080;

struct Options {
  int port = kDefaultPort;
  std::filesystem::path data = POND_SAMPLE_DATA_DIR;
};

void printUsage(std::ostream& out) {
  out << "usage: pondlet-sample-server [--port N] [--data DIR]\n"
         "  --port N    port on 127.0.0.1 (default "
      << kDefaultPort
      << "; 0 picks a free one)\n"
         "  --data DIR  folder of the sample kindergarten's JSON files\n"
         "              (default " POND_SAMPLE_DATA_DIR ")\n";
}

std::optional<int> parsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return std::nullopt;
  return port;
}

// None after a usage error, which has been reported.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if ((flag == "--port" || flag == "--data") && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (flag == "--data") {
        options.data = value;
        continue;
      }
      const std::optional<int> port = parsePort(value);
      if (!port) {
        std::cerr << "pondlet-sample-server: not a port: " << value << '\n';
        return std::nullopt;
      }
      options.port = *port;
      continue;
    }
    std::cerr << "pondlet-sample-server: unknown or incomplete option: " << flag << '\n';
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help") {
      printUsage(std::cout);
      return EXIT_SUCCESS;
    }
  }
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    printUsage(std::cerr);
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
    sampleserver::SampleServer server(sampleserver::SampleData::load(options->data), &std::cerr);
    const int port = server.start(options->port);
    std::cout << "listening on http://127.0.0.1:" << port << "/" << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
  } catch (const std::exception& error) {
    std::cerr << "pondlet-sample-server: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
