#pragma once
// The positioning server's answers: every watch of the sample kindergarten (a
// student's "gps_id", a bus's) goes round its own loop through the streets around the
// kindergarten, one report every five minutes, in raw GPS degrees.
//
//   "GetLocation"         "watchID": the watch's report of now, one row
//   "GetHistoryDataMaps"  "watchID", "page" (from 1): ten reports a page, newest first,
//                         three pages; a page past them has no data
//
// The envelope: "result" 10001 with the rows in "data"; 10002 for a watch nobody
// wears; 10003 for no data.

#include <ctime>
#include <string>

#include "EndpointTable.h"
#include "SampleData.h"

namespace sampleserver {

inline constexpr int kReportsPerPage = 10;
inline constexpr int kHistoryPages = 3;

// The reply to `action` with the form's fields at `now`; none for an unknown action.
std::optional<Json> positioningReply(const SampleData& data, const std::string& action, const Query& form,
                                     std::time_t now);

}  // namespace sampleserver
