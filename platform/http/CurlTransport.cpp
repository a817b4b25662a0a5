#include "http/CurlTransport.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>

#include "core/DebugLog.h"
#include "http/TransferCompletion.h"

namespace platform {
void ensureCurlInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Everything one request needs while libcurl works on it.
struct CurlTransport::Transfer {
  CurlEasy easy;
  CurlSlist headers;
  CurlMime mime;
  std::string body;
  std::size_t maxBodyBytes = 0;
  std::size_t bodyBytes = 0;
  bool tooLarge = false;
  std::function<void(const HttpHead&)> onHead;
  std::function<BodyReading(std::string_view)> onBody;
  std::vector<std::pair<std::string, std::string>> replyHeaders;
  bool headTold = false;
  // Why the reader ended the transfer, when it did.
  std::optional<std::string> endedByReader;
  // Run by curl_easy_perform on its caller's thread, where nobody could resume a pause.
  bool blocking = false;
  // The reader answered `later`; libcurl holds the piece until the transfer is resumed.
  bool paused = false;
  char error[CURL_ERROR_SIZE] = {};
  TransferId id = 0;
  Completion done;

  // Returning short makes libcurl end the transfer at once with an error; returning
  // CURL_WRITEFUNC_PAUSE pauses it, and libcurl offers the same bytes again once unpaused.
  static size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    const size_t bytes = size * count;
    if (bytes > transfer->maxBodyBytes - transfer->bodyBytes) {
      transfer->tooLarge = true;
      return 0;
    }
    if (!transfer->onBody) {
      transfer->bodyBytes += bytes;
      transfer->body.append(data, bytes);
      return bytes;
    }
    transfer->tellHead();
    switch (transfer->onBody(std::string_view(data, bytes))) {
      case BodyReading::taken:
        transfer->bodyBytes += bytes;
        return bytes;
      case BodyReading::later:
        if (transfer->blocking) {
          transfer->endedByReader = "the reader cannot wait in a blocking transfer";
          return 0;
        }
        transfer->paused = true;
        return CURL_WRITEFUNC_PAUSE;
      case BodyReading::stop:
        break;
    }
    transfer->endedByReader = "the reader stopped the download";
    return 0;
  }

  // Keeps the header fields of the last response (a "100 Continue" comes before the real one).
  static size_t keepHeader(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      transfer->replyHeaders.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      transfer->replyHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
  }

  void tellHead() {
    if (headTold) return;
    headTold = true;
    if (!onHead) return;
    HttpHead head;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      head.contentLength = static_cast<std::uint64_t>(length);
    }
    head.headers = replyHeaders;
    onHead(head);
  }

  // False when libcurl refuses the request (an address it cannot parse, no memory).
  bool configure(const HttpRequest& request) {
    easy.reset(curl_easy_init());
    if (!easy) return false;
    CURL* e = easy.get();
    bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is never followed: libcurl would send the request's own headers (a
    // session) and its query to wherever the Location points, even another host or
    // plain http. The 3xx comes back as the reply.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // libcurl's defaults already, set so that no later edit can loosen them by accident.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    maxBodyBytes = request.maxReplyBytes;
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    onHead = request.onHead;
    onBody = request.onBody;
    if (onBody) {
      curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, keepHeader);
      curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    }
    // A larger announced length is refused before any of the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));

    curl_slist* list = nullptr;
    auto add = [&list](const std::string& line) {
      curl_slist* grown = curl_slist_append(list, line.c_str());
      if (grown == nullptr) return false;
      list = grown;
      return true;
    };
    // libcurl drops "Name:" without a value; "Name;" sends the header empty.
    for (const auto& [name, value] : request.headers) ok = add(value.empty() ? name + ";" : name + ": " + value) && ok;
    // The server answers at once; waiting for "100 Continue" only slows an upload.
    ok = add("Expect:") && ok;

    if (request.multipart) {
      mime.reset(curl_mime_init(e));
      ok = mime != nullptr && ok;
      for (const auto& file : *request.multipart) {
        if (!mime) break;
        curl_mimepart* part = curl_mime_addpart(mime.get());
        ok = part != nullptr && curl_mime_name(part, file.name.c_str()) == CURLE_OK &&
             curl_mime_filename(part, file.filename.c_str()) == CURLE_OK &&
             curl_mime_type(part, file.contentType.c_str()) == CURLE_OK &&
             curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()) == CURLE_OK &&
             ok;
      }
      if (mime) curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
    } else if (request.body) {
      ok = add("Content-Type: " + request.body->contentType) && ok;
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->bytes.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body->bytes.data());
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    headers.reset(list);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    return ok;
  }

  HttpReply finish(CURLcode result) {
    HttpReply reply;
    if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      reply.transportError = "the reply is larger than " + std::to_string(maxBodyBytes) + " bytes";
      return reply;
    }
    if (endedByReader) {
      reply.transportError = *endedByReader;
      return reply;
    }
    if (result != CURLE_OK) {
      reply.transportError = error[0] != '\0' ? error : curl_easy_strerror(result);
      return reply;
    }
    reply.received = true;
    if (onBody) tellHead();
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    char* type = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
      reply.contentType = type;
    }
    reply.body = std::move(body);
    return reply;
  }
};

// A transfer asked for and not yet handed to libcurl.
struct CurlTransport::Incoming {
  TransferId id;
  HttpRequest request;
  Completion done;
};

// What a cancel takes from the network thread: dropped on the cancelling thread.
struct CurlTransport::Cancel {
  std::optional<TransferId> which;  // none: every transfer
  struct Dropped {
    std::vector<Incoming> waiting;
    std::vector<std::unique_ptr<Transfer>> running;
  };
  std::promise<Dropped> dropped;
};

CurlTransport::CurlTransport() {
  ensureCurlInitialised();
  multi_.reset(curl_multi_init());
  thread_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() { stop(); }

TransferId CurlTransport::startTransfer(HttpRequest request, Completion done) {
  const TransferId id = nextId_++;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return id;  // `done` goes as this returns, unrun
    incoming_.push_back(Incoming{id, std::move(request), std::move(done)});
  }
  curl_multi_wakeup(multi_.get());
  return id;
}

void CurlTransport::cancel(TransferId id) { drop(id); }

void CurlTransport::cancelAll() { drop(std::nullopt); }

void CurlTransport::resume(TransferId id) {
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    resumes_.push_back(id);
  }
  curl_multi_wakeup(multi_.get());
}

void CurlTransport::drop(std::optional<TransferId> which) {
  // A completion may cancel: on the network thread there is nobody to wait for.
  if (std::this_thread::get_id() == thread_.get_id()) {
    std::lock_guard lock(mutex_);
    cancels_.push_back(std::make_shared<Cancel>(Cancel{which, {}}));
    return;
  }
  auto cancel = std::make_shared<Cancel>(Cancel{which, {}});
  auto dropped = cancel->dropped.get_future();
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    cancels_.push_back(cancel);
  }
  curl_multi_wakeup(multi_.get());
  dropped.get();  // what the transfers held dies here, on the caller's thread
}

void CurlTransport::stop() {
  // What the unfinished completions hold (a screen, say) goes on this thread, not on
  // the network thread's way out.
  cancelAll();
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    stopped_ = true;
    stopping_ = true;
  }
  curl_multi_wakeup(multi_.get());
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  incoming_.clear();
  cancels_.clear();
}

void CurlTransport::run() {
  CURLM* multi = multi_.get();
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<Incoming> waiting;

  for (;;) {
    std::vector<std::shared_ptr<Cancel>> cancels;
    std::vector<TransferId> resumes;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      for (auto& incoming : incoming_) waiting.push_back(std::move(incoming));
      incoming_.clear();
      cancels.swap(cancels_);
      resumes.swap(resumes_);
    }
    for (const auto& cancel : cancels) {
      Cancel::Dropped dropped;
      for (auto it = waiting.begin(); it != waiting.end();) {
        if (cancel->which && it->id != *cancel->which) {
          ++it;
          continue;
        }
        dropped.waiting.push_back(std::move(*it));
        it = waiting.erase(it);
      }
      for (auto it = running.begin(); it != running.end();) {
        if (cancel->which && it->second->id != *cancel->which) {
          ++it;
          continue;
        }
        curl_multi_remove_handle(multi, it->first);
        dropped.running.push_back(std::move(it->second));
        it = running.erase(it);
      }
      cancel->dropped.set_value(std::move(dropped));
    }
    for (auto& incoming : waiting) {
      auto transfer = std::make_unique<Transfer>();
      transfer->id = incoming.id;
      transfer->done = std::move(incoming.done);
      if (!transfer->configure(incoming.request) || curl_multi_add_handle(multi, transfer->easy.get()) != CURLM_OK) {
        HttpReply refused;
        refused.transportError = "the request could not be made";
        runCompletion(transfer->done, std::move(refused));
        continue;
      }
      CURL* easy = transfer->easy.get();
      running.emplace(easy, std::move(transfer));
    }
    waiting.clear();

    auto complete = [&](std::map<CURL*, std::unique_ptr<Transfer>>::iterator it, CURLcode result) {
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      running.erase(it);
      curl_multi_remove_handle(multi, transfer->easy.get());
      HttpReply reply = transfer->finish(result);
      runCompletion(transfer->done, std::move(reply));
    };
    for (const TransferId id : resumes) {
      auto it = std::find_if(running.begin(), running.end(), [id](const auto& entry) { return entry.second->id == id; });
      if (it == running.end() || !it->second->paused) continue;
      it->second->paused = false;
      // libcurl may hand the held bytes to the reader before this returns (who may pause
      // again); a failure there (the reader stopped, the cap) leaves the transfer to us.
      if (const CURLcode result = curl_easy_pause(it->first, CURLPAUSE_CONT); result != CURLE_OK) complete(it, result);
    }

    int active = 0;
    curl_multi_perform(multi, &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = running.find(message->easy_handle);
      if (it == running.end()) continue;
      complete(it, message->data.result);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
}

HttpReply CurlTransport::performTransfer(const HttpRequest& request) {
  ensureCurlInitialised();
  Transfer transfer;
  transfer.blocking = true;
  if (!transfer.configure(request)) {
    HttpReply refused;
    refused.transportError = "the request could not be made";
    return refused;
  }
  return transfer.finish(curl_easy_perform(transfer.easy.get()));
}

}  // namespace platform
