#pragma once
// The class bar of the director's screens: titled with the first of the director's
// classes as they stand when the screen is built ("班级" when there are none yet), it
// offers the director's classes as they stand when it is tapped and tells which class a
// choice names. A bar made before the class list came keeps reading "班级", and its
// screen asks without a class, until a class is picked; the classes that came meanwhile
// are offered. The choice is read from the list the bar offered, so a class list
// reloaded while the list was open cannot shift it.

#include <memory>
#include <optional>
#include <string>

#include "model/FieldList.h"
#include "model/TRClass.h"
#include "ui/PushView.h"

class AppDelegate;

// The bar's usual height, and where its list drops to: under the status and navigation bars.
inline constexpr double kClassBarHeight = 44;
inline constexpr double kClassListTop = 108;

// The bar at `frame`, titled with the first class, telling `owner`.
std::shared_ptr<PushView> makeClassBar(platform::Rect frame, const AppDelegate* app,
                                       const std::shared_ptr<PushViewDelegata>& owner);
// The class shown first: the first of the director's classes; none without classes.
model::Text firstClassId(const AppDelegate* app);
// Fills the bar's list with the director's classes and opens it at (0, top), as wide as
// the screen and a third of its height.
void offerClasses(PushView& bar, const AppDelegate* app, double top);
// The class at `row` of the list the bar offered; none for a row it did not offer.
std::optional<TRClass> chosenClass(const PushView& bar, int row);
