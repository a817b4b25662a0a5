#pragma once
// One function per module of the main API; each adds that module's endpoints.

#include "EndpointTable.h"
#include "SampleState.h"

namespace sampleserver {

void addSafeEndpoints(EndpointTable& table, SampleState& state);     // sign-in, password and phone changes
void addFaceEndpoints(EndpointTable& table, SampleState& state);     // version, adverts, SMS code
void addClassEndpoints(EndpointTable& table, SampleState& state);    // class list
void addGrowthEndpoints(EndpointTable& table, SampleState& state);   // evaluation labels, evaluations
void addNotifyEndpoints(EndpointTable& table, SampleState& state);   // notices: lists, sending, read marking, receipts
void addShuttleEndpoints(EndpointTable& table, SampleState& state);  // students of a class
void addProfileEndpoints(EndpointTable& table, SampleState& state);  // nickname and face
void addHomeEndpoints(EndpointTable& table, SampleState& state);     // activities and class albums
void addCourseEndpoints(EndpointTable& table, SampleState& state);   // course schedules
void addRecipeEndpoints(EndpointTable& table, SampleState& state);   // recipes
void addBusEndpoints(EndpointTable& table, SampleState& state);      // school buses
void addContactsEndpoints(EndpointTable& table, SampleState& state);  // staff and parents address books
void addAttendanceEndpoints(EndpointTable& table, SampleState& state);  // roll calls, pick-up logs, leaves
void addMessagingEndpoints(EndpointTable& table, SampleState& state);  // chat partners' names and faces

}  // namespace sampleserver
