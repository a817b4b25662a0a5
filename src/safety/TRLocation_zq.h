/*
 * Holds one positioning report as plain text members, each filled through the field list from the
 * reply key of the same spelling.
 */
#pragma once
// One report of the positioning server (a row of the "data" of "GetLocation" and
// "GetHistoryDataMaps"). The screens read `Lat` and `Lon` (raw GPS degrees as text),
// `Address` and `SysTime`; the rest travels along unread.

#include "model/FieldList.h"

// Every member is optional text and no number is parsed here, so Lat and Lon reach their readers
// as strings to convert.
struct TRLocation_zq {
  model::Text Address;
  model::Text Angle;
  model::Text Appellation;
  model::Text BaseStation;
  model::Text Electricity;
  model::Text GpsTime;
  model::Text High;
  model::Text Lat;
  model::Text LatBase;
  model::Text LocalFlag;
  model::Text Lon;
  model::Text LonBase;
  model::Text LowEcl;
  model::Text MCC;
  model::Text MNC;
  model::Text Roll;
  model::Text SOS;
  model::Text SateliteLen;
  model::Text Signal;
  model::Text Step;
  model::Text SysTime;
  model::Text Ta;
  model::Text Tear;
  model::Text TerId;
  model::Text Velocity;
  model::Text WatchID;
  model::Text phone;
  // A key of its own beside Lon; the two are kept apart here and never merged.
  model::Text lng;

  // The quoted strings, not the member names, are matched against the reply, so they must keep the
  // server's exact spelling and case, such as "SateliteLen" and the lower-case "phone". A member
  // has to be listed here to be read from a reply.
  static constexpr auto fields = model::fieldList<TRLocation_zq>({
      {"Address", &TRLocation_zq::Address},         {"Angle", &TRLocation_zq::Angle},
      {"Appellation", &TRLocation_zq::Appellation}, {"BaseStation", &TRLocation_zq::BaseStation},
      {"Electricity", &TRLocation_zq::Electricity}, {"GpsTime", &TRLocation_zq::GpsTime},
      {"High", &TRLocation_zq::High},               {"Lat", &TRLocation_zq::Lat},
      {"LatBase", &TRLocation_zq::LatBase},         {"LocalFlag", &TRLocation_zq::LocalFlag},
      {"Lon", &TRLocation_zq::Lon},                 {"LonBase", &TRLocation_zq::LonBase},
      {"LowEcl", &TRLocation_zq::LowEcl},           {"MCC", &TRLocation_zq::MCC},
      {"MNC", &TRLocation_zq::MNC},                 {"Roll", &TRLocation_zq::Roll},
      {"SOS", &TRLocation_zq::SOS},                 {"SateliteLen", &TRLocation_zq::SateliteLen},
      {"Signal", &TRLocation_zq::Signal},           {"Step", &TRLocation_zq::Step},
      {"SysTime", &TRLocation_zq::SysTime},         {"Ta", &TRLocation_zq::Ta},
      {"Tear", &TRLocation_zq::Tear},               {"TerId", &TRLocation_zq::TerId},
      {"Velocity", &TRLocation_zq::Velocity},       {"WatchID", &TRLocation_zq::WatchID},
      {"phone", &TRLocation_zq::phone},             {"lng", &TRLocation_zq::lng},
  });
};
