/*
 * Stops the workers before clearing anything they might reach, so no thread is running while the
 * application, the run loop and the notification centre let go of their contents on this thread.
 */
#include "app/ProcessEnd.h"

#include "controllers/Application.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "core/TaskQueues.h"
#include "http/HttpTransport.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"
#include "views/ImageLoading.h"

namespace app {

void endProcess() {
  platform::IMKit::shared().stop();
  platform::BackgroundQueue::shared().stop();
  platform::ImageLoading::install(nullptr);
  TRWeb::share().stop();
  platform::HttpTransport::shared()->stop();

  platform::Application::shared().reset();
  platform::RunLoop::main().dropPending();
  platform::NotificationCenter::defaultCenter().removeAllObservers();
}

}  // namespace app
