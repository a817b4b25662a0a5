#pragma once
// The one way a screen talks to the main server. A request is made, shaped and sent in
// one expression:
//
//   app::request(self(), "Shuttle_getStudentStaus.do", {{"class_id", id}})
//       .loading("正在查询...")
//       .rows<TRStduent>([](StudentsScreen& screen, std::vector<TRStduent> rows) { ... });
//
// What every request gets without asking:
// - Exactly one outcome on the user-interface thread, or none when the session has
//   expired (the server client then hides the HUD and takes the road back to sign-in).
// - The screen is held until its outcome has run, as the phone's closures hold theirs:
//   what a reply changes in the app happens whether or not the screen is still shown.
//   Navigation inside an outcome checks where the screen now is.
// - A refusal shows the server's message as the one-second toast over the screen's
//   view ("服务器异常" when the message is none or empty); a transport error shows
//   "连接超时,请稍后再试". Either can be replaced where a screen says otherwise.
// - `loading(text)` shows the loading look at once; a refusal's or transport error's
//   toast takes it over; `rows` hides it before handing the rows on (a list's success
//   shows nothing of its own), `done` leaves it for the message the screen shows.
//   `hidingHud()` has `rows` hide the one HUD on success though this request showed no
//   loading look (a toast of an earlier request ends there).
// - `positioning()` takes the request to the positioning server instead (see there).
// - Rows: a "root" that is not a list is no rows; items that are not objects are skipped.
// - `replacing(generation)`: a request that replaces a list (page 1, a class pick, a
//   date, a search) takes a new generation; its outcome is dropped when a newer request
//   of the same generation has been sent since, though `always` still runs and the HUD
//   is still hidden as the shown outcome would have ended it, so decorations end: a
//   loading look on any outcome, a `hidingHud()` request's HUD on success only.
// - `rowsInBackground` maps the rows on the background queue and checks the generation
//   again once they are back, so a request overtaken while its rows were being mapped
//   is dropped too.
// - `overWindow()`: the default toasts go over the window instead of the screen's view,
//   for an outcome that may arrive after the screen was covered or closed; a screen's
//   own outcome puts its message there with `toastOverWindow`.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controllers/ViewController.h"
#include "core/Json.h"
#include "graphics/Bitmap.h"
#include "model/RecordMapper.h"
#include "net/TRWeb.h"

namespace app {

inline constexpr const char* kConnectionTimeout = "连接超时,请稍后再试";
inline constexpr const char* kServerFault = "服务器异常";

// The app's one-second toast over `screen`'s view.
void toastOn(platform::ViewController& screen, const std::string& text);
// The app's one-second toast over the window, seen whatever screen is on top.
void toastOverWindow(const std::string& text);
// The app's loading look over `screen`'s view, until a toast takes it over or it is hidden.
void loadingOn(platform::ViewController& screen, const std::string& text);
// Hides the app's one HUD.
void hideHud();
// The text a refusal shows: the server's message, or "服务器异常" when it has none.
std::string refusalText(const std::optional<std::string>& message);

// The requests of one list: only the newest one's reply fills it.
class RequestGeneration {
 public:
  using Token = unsigned long;
  Token next() { return ++current_; }
  bool isCurrent(Token token) const { return token == current_; }

 private:
  Token current_ = 0;
};

// The untyped part of a request, behind the template below.
struct RequestPlan {
  std::shared_ptr<platform::ViewController> screen;
  std::string endpoint;
  TRWeb::Params params;
  std::optional<std::vector<platform::Bitmap>> pictures;  // an upload when set
  bool positioning = false;  // a form POST of the action to the positioning server
  std::optional<std::string> loadingText;
  bool hideOnSuccess = false;
  bool hideWithoutLoading = false;  // hideOnSuccess though no loading look was shown
  bool toastsOverWindow = false;
  RequestGeneration* generation = nullptr;  // belongs to `screen`, which the request holds
  std::function<void()> always;
  std::function<void(const platform::Json& root, const std::string& message)> success;
  // Set for rows mapped away from the user-interface thread: `mapRows` runs on the
  // background queue and touches nothing but the root; `showRows` takes its result.
  std::function<std::any(const platform::Json& root)> mapRows;
  std::function<void(std::any rows)> showRows;
  std::function<void(const std::string& message)> failure;  // none: the default toast
  std::function<void()> transportError;                     // none: the default toast
};
void send(RequestPlan plan);

template <class S>
class ScreenRequest {
 public:
  ScreenRequest(std::shared_ptr<S> screen, std::string endpoint, TRWeb::Params params) : screen_(std::move(screen)) {
    plan_.screen = screen_;
    plan_.endpoint = std::move(endpoint);
    plan_.params = std::move(params);
  }

  ScreenRequest& addParams(const std::function<void(TRWeb::Params&)>& add) {
    add(plan_.params);
    return *this;
  }
  ScreenRequest& loading(std::string text) {
    plan_.loadingText = std::move(text);
    return *this;
  }
  // A success hides the HUD even without a loading look of this request.
  ScreenRequest& hidingHud() {
    plan_.hideWithoutLoading = true;
    return *this;
  }
  // Sends the pictures to the upload endpoint instead of a GET.
  ScreenRequest& pictures(std::vector<platform::Bitmap> images) {
    plan_.pictures = std::move(images);
    return *this;
  }
  // Sends the parameters as a form POST to the positioning server, the endpoint being
  // its action ("GetLocation"). Its rows are the reply's "data"; its refusals read
  // "设备错误" (a device fault) or "数据为空" (anything else), and it never ends the session.
  ScreenRequest& positioning() {
    plan_.positioning = true;
    return *this;
  }
  // `generation` must belong to the screen.
  ScreenRequest& replacing(RequestGeneration& generation) {
    plan_.generation = &generation;
    return *this;
  }
  // Runs first on every outcome, an overtaken one included (ends refresh decorations).
  ScreenRequest& always(std::function<void(S&)> fn) {
    plan_.always = bind(std::move(fn));
    return *this;
  }
  // The default toasts go over the window.
  ScreenRequest& overWindow() {
    plan_.toastsOverWindow = true;
    return *this;
  }
  ScreenRequest& onFailure(std::function<void(S&, const std::string& message)> fn) {
    plan_.failure = [screen = screen_.get(), fn = std::move(fn)](const std::string& message) { fn(*screen, message); };
    return *this;
  }
  ScreenRequest& onTransportError(std::function<void(S&)> fn) {
    plan_.transportError = bind(std::move(fn));
    return *this;
  }

  // Sends; success hides the HUD and hands over the reply's rows as records.
  template <class T>
  void rows(std::function<void(S&, std::vector<T>)> fn) {
    plan_.hideOnSuccess = true;
    sendWith([fn = std::move(fn)](S& screen, const platform::Json& root, const std::string&) {
      fn(screen, model::mapRecords<T>(root));
    });
  }
  // Sends; as `rows`, but the rows are mapped, then given their shape by `shape`, on the
  // background queue, and handed over only when no newer request of the generation was
  // sent meanwhile. `shape` must be a pure function of its rows.
  template <class T, class Shaped>
  void rowsInBackground(Shaped (*shape)(std::vector<T>), std::function<void(S&, Shaped)> fn) {
    plan_.hideOnSuccess = true;
    plan_.mapRows = [shape](const platform::Json& root) { return std::any(shape(model::mapRecords<T>(root))); };
    plan_.showRows = [screen = screen_.get(), fn = std::move(fn)](std::any rows) {
      fn(*screen, std::any_cast<Shaped>(std::move(rows)));
    };
    send(std::move(plan_));
  }
  template <class T>
  void rowsInBackground(std::function<void(S&, std::vector<T>)> fn) {
    rowsInBackground<T, std::vector<T>>(+[](std::vector<T> rows) { return rows; }, std::move(fn));
  }
  // Sends; success hands over the server's message ("" when none).
  void done(std::function<void(S&, const std::string& message)> fn) {
    sendWith([fn = std::move(fn)](S& screen, const platform::Json&, const std::string& message) {
      fn(screen, message);
    });
  }
  // Sends; success hands over the reply's root as it came.
  void reply(std::function<void(S&, const platform::Json& root, const std::string& message)> fn) {
    sendWith(std::move(fn));
  }

 private:
  std::function<void()> bind(std::function<void(S&)> fn) {
    return [screen = screen_.get(), fn = std::move(fn)] { fn(*screen); };
  }
  void sendWith(std::function<void(S&, const platform::Json&, const std::string&)> fn) {
    plan_.success = [screen = screen_.get(), fn = std::move(fn)](const platform::Json& root,
                                                                 const std::string& message) {
      fn(*screen, root, message);
    };
    send(std::move(plan_));
  }

  std::shared_ptr<S> screen_;
  RequestPlan plan_;
};

template <class S>
ScreenRequest<S> request(std::shared_ptr<S> screen, std::string endpoint, TRWeb::Params params = {}) {
  return ScreenRequest<S>(std::move(screen), std::move(endpoint), std::move(params));
}

}  // namespace app
