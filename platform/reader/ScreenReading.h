#pragma once
// What a person sees on the screen, read as a list of elements: one per label,
// button, field, text view, table row, collection cell, section title, section index,
// pull-to-refresh decoration, navigation bar title and item, tab, picker wheel, web
// page, picture banner, picture, popup and HUD, plus the open alert and action sheet,
// and how the front-most list stands.
//
// The test driver and the console both read the screen through this one model: the
// driver to find and check, the console to print and to find its targets.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/NavigationItem.h"
#include "controllers/ProgressHUD.h"
#include "controllers/TabBarController.h"
#include "core/Clock.h"
#include "reader/FrontList.h"
#include "views/View.h"

namespace platform::reader {

enum class ElementKind {
  barTitle,       // the navigation bar's title, or its title view's texts
  barItem,        // a left or right bar button item
  label,          // a label, or any other view with a text of its own
  button,         // a button with a title or an image
  field,          // a one-line text field
  textView,       // a multi-line text view
  sectionHeader,  // a table section's header title
  sectionFooter,  // a table section's footer title
  sectionIndex,   // a table's index titles, one text each
  refresh,        // a pull-to-refresh header or footer in view: the text of its state
  row,            // a table row: its texts, and the controls in it as children
  cell,           // a collection cell: likewise
  popup,          // a popup's dimming layer: its content as children
  hud,            // the progress HUD while shown
  wheel,          // a picker wheel (a list or date picker): its chosen rows
  tab,            // one tab of the tab bar
  webPage,        // a web view: its page's title, its text as label children
  carousel,       // a banner or pager of pictures: their names
  map,            // a map view: its centre, and a text per pin ("pin: LAT, LON TITLE")
  player,         // a movie player: its address, "STATE POSITION / LENGTH" and "full screen"
                  // while it is (its controls are read apart)
  slider,         // a slider: "VALUE of MINIMUM–MAXIMUM" (sliderText)
  image,          // a picture an image view shows on its own (imageName); pictures in
                  // a row or cell, beside a label or on a button read with those
  view,           // a view found by tag or test id that shows nothing of its own
  keyboard,       // the keyboard while it is up, over the foot of the window
  camera,         // the camera's screen, where a photo is taken
};

struct PinReading {
  double latitude = 0;
  double longitude = 0;
  std::string title;
};

// "31.175304, 121.531542": degrees with six decimals, as a map's pins and centre read.
std::string degreesText(double latitude, double longitude);

// A slider's place as a person reads it: "12.3 of 0–95", each number with at most one
// decimal, none when it is whole.
std::string sliderText(double value, double minimum, double maximum);

struct MapReading {
  std::optional<double> centreLatitude;  // none until the app centres the map
  std::optional<double> centreLongitude;
  std::vector<PinReading> pins;  // in the order added
};

// A movie player as a person follows it.
struct PlayerReading {
  std::string address;
  std::string state;  // "loading", "stopped", "playing", "paused", "interrupted", "seeking"
  Millis position = 0;
  std::optional<Millis> length;  // none until known
  bool fullscreen = false;
};

enum class BarSide { left, right };

// A link inside a rich text: the part of it a person reads, and where that part
// begins (its first line's piece), in window coordinates.
struct LinkReading {
  std::string text;
  Rect rect;
};

// A picture a person sees: its image's name (a web picture's file name) and where it
// stands, in window coordinates.
struct PictureReading {
  std::string name;
  Rect rect;
};

struct Element {
  ElementKind kind = ElementKind::label;
  // What a person reads on it, in reading order (a row's labels, a field's text or,
  // when empty, its placeholder).
  std::vector<std::string> texts;
  // Where each text stands, in window coordinates (parallel to `texts`); a tap on a
  // text lands in the middle of it.
  std::vector<Rect> textRects;
  // A rich text's texts without their link marks (parallel to `texts` where given), by
  // which a locator names them too.
  std::vector<std::string> plainTexts;
  // The links of a rich text (and, for a row or cell, of the rich texts in it); a tap
  // on a link's text lands in the middle of its place.
  std::vector<LinkReading> links;
  // The part of it on screen, in window coordinates.
  Rect rect;
  // The view that shows it; none for bar items, bar titles and tabs.
  std::shared_ptr<View> view;
  // The view's test id (View::testId), when it has one.
  std::optional<std::string> testId;

  // Fields and text views: the typed content as shown (dots when secure) and the
  // placeholder (for a text view, the text of a label the app put inside it).
  std::string value;
  std::optional<std::string> placeholder;
  bool editing = false;
  // A button or bar item showing a picture, a picture alone: the image's name.
  std::optional<std::string> imageName;
  // The pictures read with it, in reading order: those of the image views in a row or
  // cell, the one beside a label on its line (a tick), one lying on a button that
  // has a picture or a title of its own.
  std::vector<PictureReading> pictures;
  bool selected = false;
  bool disabled = false;
  // Rows with a disclosure indicator.
  bool disclosure = false;
  // A pull-to-refresh decoration that is refreshing.
  bool refreshing = false;

  // Bar items: the item and its side.
  std::shared_ptr<BarButtonItem> barItem;
  BarSide side = BarSide::left;
  // The bar a bar title or item stands on, and the tab bar of a tab.
  std::shared_ptr<View> bar;
  // Tabs: the controller and the tab's index.
  std::shared_ptr<TabBarController> tabController;
  std::size_t tabIndex = 0;
  // Tabs and buttons: the badge (for a button, a text lying on it).
  std::optional<std::string> badge;
  // A web page still loading.
  bool loading = false;
  // A picture banner or pager of two pages or more: the page on show, from 0.
  std::optional<std::size_t> page;
  // The HUD's mode.
  HUDMode hudMode = HUDMode::indeterminate;

  // A map's centre and pins.
  std::optional<MapReading> map;
  // A movie player's address, state, position and length.
  std::optional<PlayerReading> player;

  // The controls inside a row or cell, the content of a popup; in reading order.
  std::vector<Element> children;

  // It lies wholly under what a person cannot see through (Covered.h): found by a
  // search, so that a touch on it is refused with what covers it, but neither printed
  // nor among the texts a person reads.
  bool covered = false;
};

// The open alert or action sheet.
struct AlertReading {
  std::string title;
  std::string message;  // alerts only
  std::vector<std::string> buttons;
};

struct HUDReading {
  HUDMode mode = HUDMode::indeterminate;
  std::string text;
};

struct TabReading {
  std::string title;
  std::optional<std::string> badge;
  bool selected = false;
};

// Everything a person sees at one moment.
struct ScreenReading {
  // The screen's elements in reading order, then the popups and the HUD, each above
  // what it covers in the order they are stacked.
  std::vector<Element> elements;
  // Views with a tag or a test id that are not elements themselves, in reading order.
  std::vector<Element> taggedViews;
  std::optional<AlertReading> alert;
  std::optional<AlertReading> sheet;
  // The front-most list (FrontList.h), when one is on screen.
  std::optional<ListReading> list;

  // ---- What a test reads most often.
  // The first navigation bar's title.
  std::optional<std::string> title() const;
  // Bar items by side, as they read (title, else image name).
  std::vector<std::string> barItems(BarSide side) const;
  std::optional<HUDReading> hud() const;
  std::vector<TabReading> tabs() const;
  // Each visible row's texts joined by " | ", top to bottom.
  std::vector<std::string> rows() const;
  // The same with each visible section title in its place, as "section: TITLE" (and
  // "footer: TITLE").
  std::vector<std::string> rowsWithSections() const;
  // The index titles beside the table on screen, top to bottom.
  std::vector<std::string> indexTitles() const;
  // Likewise, the rows inside `list` (a table, or any view holding rows).
  std::vector<std::string> rowsWithin(const View& list) const;
  // The first map on screen; none when no map shows.
  std::optional<MapReading> map() const;
  // The first movie player on screen; none when none shows.
  std::optional<PlayerReading> player() const;
  // Every text a person reads: elements and their children (not those covered), then
  // the alert and sheet.
  std::vector<std::string> texts() const;
  // True when `text` is part of some text a person reads.
  bool shows(const std::string& text) const;
};

}  // namespace platform::reader
