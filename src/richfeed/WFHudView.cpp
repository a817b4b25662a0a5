/*
 * Gives the notice an empty body; both arguments go unused.
 */
#include "richfeed/WFHudView.h"

void WFHudView::showMsg(const std::string& /*msg*/, const std::shared_ptr<platform::View>& /*view*/) {}
