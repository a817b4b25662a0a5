#pragma once
// A school bus (rows of "Class_getSchoolBusList.do"). `gps_id` is the positioning
// device on the bus, asked for as a watch; `school_bus_number` is the bus's number
// ("车次").

#include "model/FieldList.h"

struct BusModel {
  model::Text gps_id;
  model::Text kindergarten_id;
  model::Text license_plate;
  model::Text school_bus_id;
  model::Text school_bus_number;

  static constexpr auto fields = model::fieldList<BusModel>({
      {"gps_id", &BusModel::gps_id},
      {"kindergarten_id", &BusModel::kindergarten_id},
      {"license_plate", &BusModel::license_plate},
      {"school_bus_id", &BusModel::school_bus_id},
      {"school_bus_number", &BusModel::school_bus_number},
  });
};

// The bus map's row: the same record.
using BussModel = BusModel;
