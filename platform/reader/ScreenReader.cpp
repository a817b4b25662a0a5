#include "reader/ScreenReader.h"

#include <algorithm>
#include <functional>

#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/Application.h"
#include "controllers/DatePicker.h"
#include "controllers/NavigationBar.h"
#include "controllers/PickerView.h"
#include "controllers/PopupPresenter.h"
#include "controllers/TabBar.h"
#include "controllers/Window.h"
#include "kits/MapView.h"
#include "media/ImagePicker.h"
#include "media/MoviePlayerController.h"
#include "media/MoviePlayerView.h"
#include "reader/Covered.h"
#include "reader/ReadingOrder.h"
#include "views/Button.h"
#include "views/CollectionViewCell.h"
#include "views/ImageCarousel.h"
#include "views/ImageView.h"
#include "views/PagedPictures.h"
#include "views/PullToRefresh.h"
#include "views/RichTextView.h"
#include "views/Slider.h"
#include "views/TableView.h"
#include "views/TextField.h"
#include "views/TextView.h"
#include "views/WebView.h"

namespace platform::reader {

namespace {

// How much of the bar an item takes, from its end inwards.
constexpr double kBarItemWidth = 60;

Element elementOf(ElementKind kind, View& view) {
  Element e;
  e.kind = kind;
  e.view = view.shared_from_this();
  e.rect = visibleRect(view);
  if (!view.testId().empty()) e.testId = view.testId();
  return e;
}

// The first label inside a text view with a text: the placeholder the app shows in it.
std::shared_ptr<Label> placeholderLabel(const View& view) {
  for (const auto& sub : view.subviews()) {
    if (auto label = std::dynamic_pointer_cast<Label>(sub); label && !label->text().empty()) return label;
    if (auto deeper = placeholderLabel(*sub)) return deeper;
  }
  return nullptr;
}

// A picture as a person names it: a web picture (an image named by its address) by
// the last part of its address, the file's name; any other by its image's name.
std::string pictureNameOf(const std::string& name) {
  auto slash = name.find_last_of('/');
  return slash != std::string::npos && slash + 1 < name.size() ? name.substr(slash + 1) : name;
}

// The picture an image view shows; none when it shows no image.
std::optional<std::string> pictureName(const ImageView& view) {
  const auto& shown = view.displayedImage();
  std::string name = shown ? shown->name : "";
  if (name.empty() && !view.animationImages().empty()) name = view.animationImages().front().name;
  if (name.empty()) return std::nullopt;
  return pictureNameOf(name);
}

// Whether a picture stands on a label's line, inside it or close beside it, and no
// taller than the line: a tick before a choice's name (not a backdrop or a portrait).
bool besideOnItsLine(const Rect& picture, const Rect& label) {
  constexpr double kGap = 24;
  if (picture.height() > label.height()) return false;
  const double middle = picture.y() + picture.height() / 2;
  if (middle < label.y() || middle > label.maxY()) return false;
  return picture.maxX() >= label.x() - kGap && picture.x() <= label.maxX() + kGap;
}

std::vector<std::string> textsOf(View& view) {
  std::vector<std::string> out;
  if (auto own = view.visibleText(); own && !own->empty()) out.push_back(*own);
  if (!view.showsSubviewTexts()) return out;
  for (auto& t : view.visibleTexts()) out.push_back(std::move(t));
  return out;
}

std::shared_ptr<TabBarController> controllerOf(const TabBar& bar, const View& root) {
  const auto* window = dynamic_cast<const Window*>(&root);
  if (window == nullptr) return nullptr;
  for (const auto& vc : window->shownControllers()) {
    auto tabs = std::dynamic_pointer_cast<TabBarController>(vc);
    if (tabs && tabs->tabBar().get() == &bar) return tabs;
  }
  return nullptr;
}

Element hudElement(ProgressHUD& hud) {
  Element e = elementOf(ElementKind::hud, hud);
  e.hudMode = hud.mode();
  if (!hud.labelText().empty()) e.texts = {hud.labelText()};
  return e;
}

// The view of the camera's picker: where a photo is taken.
bool isCameraView(const View& view) {
  auto picker = std::dynamic_pointer_cast<ImagePicker>(view.enclosingViewController());
  return picker && picker->sourceType() == ImagePickerSource::camera && picker->isViewLoaded() &&
         picker->view().get() == &view;
}

using Visit = std::function<bool(View&, const Rect&)>;

// Every shown view under `view` and `view` itself, wherever it lies.
void walkShown(View& view, const Visit& visit) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  if (!visit(view, view.convertToRoot(view.bounds()))) return;
  for (const auto& child : std::vector<std::shared_ptr<View>>(view.subviews())) walkShown(*child, visit);
}

class TreeReader {
 public:
  TreeReader(View& root, std::vector<Element>& overlays, std::vector<Element>& tagged, Reach reach)
      : root_(root), overlays_(overlays), tagged_(tagged), reach_(reach) {}

  // The elements below `view`, in reading order; overlays go to the overlay list.
  // A button's own title label and image view.
  static bool isButtonPart(View& v) {
    auto* button = dynamic_cast<Button*>(v.superview().get());
    return button != nullptr && (&v == button->titleLabel().get() || &v == button->imageView().get());
  }

  std::vector<Element> read(View& view) {
    std::vector<Element> out;
    walk(view, [&](View& v, const Rect&) { return visit(v, out); });
    sortInReadingOrder(out);
    placeIndexesAfterTheirTables(out);
    placePicturesBesideTheirLabels(out);
    return out;
  }

 private:
  // The descendants of `view` the reading covers.
  void walk(View& view, const Visit& visit) {
    if (reach_ == Reach::inSight) {
      view.forEachVisibleDescendant(visit);
      return;
    }
    if (view.isHidden() || view.alpha() < 0.01) return;
    for (const auto& child : std::vector<std::shared_ptr<View>>(view.subviews())) walkShown(*child, visit);
  }

  bool visit(View& v, std::vector<Element>& out) {
    if (isButtonPart(v)) return false;  // read as the button itself
    if (v.tag() != 0 || !v.testId().empty()) tagged_.push_back(elementOf(ElementKind::view, v));
    if (auto* hud = dynamic_cast<ProgressHUD*>(&v)) {
      if (hud->isShowing()) overlays_.push_back(hudElement(*hud));
      return false;
    }
    if (v.isPopupLayer()) {
      overlays_.push_back(elementOf(ElementKind::popup, v));
      std::size_t at = overlays_.size() - 1;
      auto content = read(v);
      overlays_[at].children = std::move(content);
      return false;
    }
    if (isCameraView(v)) {
      out.push_back(elementOf(ElementKind::camera, v));
      return true;  // its buttons are read on their own
    }
    if (auto* bar = dynamic_cast<NavigationBar*>(&v)) {
      readNavigationBar(*bar, out);
      return true;
    }
    if (auto* tabBar = dynamic_cast<TabBar*>(&v)) {
      readTabBar(*tabBar, out);
      return false;
    }
    if (auto* cell = dynamic_cast<TableViewCell*>(&v)) {
      Element row = container(ElementKind::row, v);
      row.selected = cell->isSelected();
      row.disclosure = cell->accessoryType() == AccessoryType::disclosureIndicator;
      out.push_back(std::move(row));
      return false;
    }
    if (auto* cell = dynamic_cast<CollectionViewCell*>(&v)) {
      Element item = container(ElementKind::cell, v);
      item.selected = cell->isSelected();
      out.push_back(std::move(item));
      return false;
    }
    if (auto* section = dynamic_cast<TableViewHeaderFooterView*>(&v)) {
      out.push_back(sectionElement(*section));
      return false;
    }
    if (auto* index = dynamic_cast<SectionIndexView*>(&v)) {
      out.push_back(indexElement(*index));
      return false;
    }
    if (auto* decoration = dynamic_cast<RefreshDecoration*>(&v)) {
      Element e = elementOf(ElementKind::refresh, v);
      e.texts = {decoration->title(decoration->state())};
      e.refreshing = decoration->isRefreshing();
      out.push_back(std::move(e));
      return false;
    }
    if (auto* button = dynamic_cast<Button*>(&v)) {
      if (auto e = buttonElement(*button)) {
        out.push_back(std::move(*e));
        return false;
      }
      return true;  // a button that shows nothing of its own: what lies on it is read alone
    }
    if (auto* web = dynamic_cast<WebView*>(&v)) {
      out.push_back(webPageElement(*web));
      return false;
    }
    if (auto* carousel = dynamic_cast<ImageCarousel*>(&v)) {
      out.push_back(carouselElement(*carousel));
      return false;
    }
    if (auto* pictures = dynamic_cast<PagedPictures*>(&v)) {
      out.push_back(picturesElement(v, *pictures));
      return false;
    }
    if (auto* field = dynamic_cast<TextField*>(&v)) {
      out.push_back(fieldElement(*field));
      return false;
    }
    if (auto* textView = dynamic_cast<TextView*>(&v)) {
      out.push_back(textViewElement(*textView));
      return false;
    }
    if (auto* map = dynamic_cast<MapView*>(&v)) {
      out.push_back(mapElement(*map));
      return true;  // what the app lays on the map (its buttons) is read on its own
    }
    if (auto* player = dynamic_cast<MoviePlayerView*>(&v)) {
      out.push_back(playerElement(*player));
      return true;  // its controls are read on their own
    }
    if (auto* slider = dynamic_cast<Slider*>(&v)) {
      Element e = elementOf(ElementKind::slider, v);
      e.texts = {sliderText(slider->value(), slider->minimumValue(), slider->maximumValue())};
      e.disabled = !slider->isEnabled();
      out.push_back(std::move(e));
      return false;
    }
    if (auto* wheel = dynamic_cast<PickerView*>(&v)) {
      Element e = elementOf(ElementKind::wheel, v);
      e.texts = wheel->selectedTitles();
      out.push_back(std::move(e));
      return false;
    }
    if (auto* wheel = dynamic_cast<DatePicker*>(&v)) {
      Element e = elementOf(ElementKind::wheel, v);
      e.texts = {wheel->shownText()};
      out.push_back(std::move(e));
      return false;
    }
    if (auto* image = dynamic_cast<ImageView*>(&v)) {
      if (auto name = pictureName(*image)) {
        Element e = elementOf(ElementKind::image, v);
        e.imageName = std::move(name);
        out.push_back(std::move(e));
      }
      return true;  // what lies on the picture is read on its own
    }
    if (auto* rich = dynamic_cast<RichTextView*>(&v)) {
      if (auto text = rich->visibleText(); text && !text->empty()) out.push_back(richTextElement(*rich, *text));
      return false;
    }
    if (auto text = v.visibleText(); text && !text->empty()) {
      Element e = elementOf(ElementKind::label, v);
      e.texts = {*text};
      out.push_back(std::move(e));
    }
    return v.showsSubviewTexts();
  }

  // A picture alone on a label's line reads with that label.
  static void placePicturesBesideTheirLabels(std::vector<Element>& elements) {
    for (std::size_t i = 0; i < elements.size();) {
      if (elements[i].kind != ElementKind::image) {
        ++i;
        continue;
      }
      auto label = std::find_if(elements.begin(), elements.end(), [&](const Element& e) {
        return e.kind == ElementKind::label && besideOnItsLine(elements[i].rect, e.rect);
      });
      if (label == elements.end()) {
        ++i;
        continue;
      }
      label->pictures.push_back({*elements[i].imageName, elements[i].rect});
      elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // A row or cell: its labels' texts, its pictures, and its other elements as children.
  Element container(ElementKind kind, View& v) {
    Element e = elementOf(kind, v);
    for (auto& part : read(v)) {
      for (auto& picture : part.pictures) {
        if (part.kind == ElementKind::label) e.pictures.push_back(std::move(picture));
      }
      if (part.kind == ElementKind::image) {
        e.pictures.push_back({*part.imageName, part.rect});
      } else if (part.kind == ElementKind::label) {
        e.texts.push_back(part.texts.front());
        e.plainTexts.push_back(part.plainTexts.empty() ? part.texts.front() : part.plainTexts.front());
        e.textRects.push_back(part.rect);
        e.links.insert(e.links.end(), part.links.begin(), part.links.end());
      } else {
        e.children.push_back(std::move(part));
      }
    }
    return e;
  }

  // A table's index reads after the rest of its table, which it stands beside.
  static void placeIndexesAfterTheirTables(std::vector<Element>& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].kind != ElementKind::sectionIndex) continue;
      auto table = elements[i].view->superview();
      if (!table) continue;
      std::size_t last = i;
      for (std::size_t j = i + 1; j < elements.size(); ++j) {
        if (elements[j].view && elements[j].view->isDescendantOf(*table)) last = j;
      }
      if (last == i) continue;
      std::rotate(elements.begin() + static_cast<std::ptrdiff_t>(i), elements.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  elements.begin() + static_cast<std::ptrdiff_t>(last) + 1);
      --i;  // the element now at i has not been looked at
    }
  }

  // A rich text reads as a label, its links marked, each link placed for a tap.
  Element richTextElement(RichTextView& view, std::string text) {
    Element e = elementOf(ElementKind::label, view);
    e.texts = {std::move(text)};
    e.plainTexts = {view.plainText().value_or("")};
    for (auto& link : view.shownLinks()) e.links.push_back({std::move(link.text), view.convertToRoot(link.rect)});
    return e;
  }

  Element indexElement(SectionIndexView& index) {
    Element e = elementOf(ElementKind::sectionIndex, index);
    e.texts = index.titles();
    for (std::size_t i = 0; i < e.texts.size(); ++i) {
      e.textRects.push_back(index.convertToRoot(index.titleRect(i)).intersection(e.rect));
    }
    return e;
  }

  Element mapElement(MapView& map) {
    Element e = elementOf(ElementKind::map, map);
    MapReading reading;
    if (auto centre = map.centerCoordinate()) {
      reading.centreLatitude = centre->latitude;
      reading.centreLongitude = centre->longitude;
    }
    for (const auto& pin : map.annotations()) {
      reading.pins.push_back({pin->coordinate.latitude, pin->coordinate.longitude, pin->title});
      e.texts.push_back("pin: " + degreesText(pin->coordinate.latitude, pin->coordinate.longitude) +
                        (pin->title.empty() ? "" : " " + pin->title));
    }
    e.map = std::move(reading);
    return e;
  }

  Element playerElement(MoviePlayerView& view) {
    Element e = elementOf(ElementKind::player, view);
    auto player = view.player();
    if (!player) return e;
    PlayerReading reading;
    reading.address = player->contentURL();
    reading.state = player->isLoading() ? "loading" : playbackStateText(player->playbackState());
    reading.position = player->currentPlaybackTime();
    reading.length = player->duration();
    reading.fullscreen = player->isFullscreen();
    // What `expect` and `waitfor` look in: the address, then "playing 0:03 / 0:15".
    e.texts = {reading.address, reading.state + " " + movieTimeText(reading.position) + " / " +
                                    movieTimeText(reading.length)};
    if (reading.fullscreen) e.texts.push_back("full screen");
    e.player = std::move(reading);
    return e;
  }

  Element sectionElement(TableViewHeaderFooterView& view) {
    Element e = elementOf(ElementKind::sectionHeader, view);
    if (auto table = std::dynamic_pointer_cast<TableView>(view.superview())) {
      for (int s = 0; s < table->numberOfSections(); ++s) {
        if (table->footerViewForSection(s).get() == &view) e.kind = ElementKind::sectionFooter;
      }
    }
    if (!view.textLabel()->text().empty()) e.texts = {view.textLabel()->text()};
    return e;
  }

  // A button with a title, a picture or a test id. A text lying on a button that has a
  // title or a picture of its own (a count) is its badge; on a button with neither, the
  // texts lying on it are what it reads. A picture lying on a button without a title
  // or an image (a web picture over its background picture or under its test id) is
  // the picture it shows.
  std::optional<Element> buttonElement(Button& button) {
    auto title = button.currentTitle();
    auto image = button.currentImage();
    const bool hasTitle = title && !title->empty();
    const bool hasForeground = image && !image->name.empty();
    auto parts = read(button);
    auto background = button.currentBackgroundImage();
    const bool ownsSomething = (background && !background->name.empty()) || !button.testId().empty();
    // A bare button over a row leaves its picture to the row's label (a choice's tick).
    std::optional<std::string> lying;
    if (!hasTitle && !hasForeground && ownsSomething) {
      for (const auto& part : parts) {
        if (part.kind == ElementKind::image) {
          lying = part.imageName;
          break;
        }
      }
    }
    // Else it shows its image, or else its background picture.
    if (!hasForeground) image = background;
    const bool hasImage = lying || (image && !image->name.empty());
    if (!hasTitle && !hasImage && button.testId().empty()) return std::nullopt;
    Element e = elementOf(ElementKind::button, button);
    if (hasTitle) e.texts = {*title};
    e.imageName = lying ? lying : hasImage ? std::optional<std::string>(pictureNameOf(image->name)) : std::nullopt;
    e.selected = button.isSelected();
    e.disabled = !button.isEnabled();
    bool lyingTaken = false;
    for (auto& part : parts) {
      if (part.kind == ElementKind::image) {
        if (lying && !lyingTaken) {
          lyingTaken = true;
        } else {
          e.pictures.push_back({*part.imageName, part.rect});
        }
        continue;
      }
      if (part.kind != ElementKind::label) continue;
      if (!hasTitle && !hasImage) {
        e.texts.insert(e.texts.end(), part.texts.begin(), part.texts.end());
      } else if (!e.badge) {
        e.badge = part.texts.front();
      }
    }
    return e;
  }

  // A web page: its title, then its text a paragraph a line.
  Element webPageElement(WebView& web) {
    Element e = elementOf(ElementKind::webPage, web);
    if (web.pageTitle()) e.texts = {*web.pageTitle()};
    e.loading = web.isLoading();
    for (const auto& paragraph : web.pageText()) {
      Element text = elementOf(ElementKind::label, web);
      text.texts = {paragraph};
      e.children.push_back(std::move(text));
    }
    return e;
  }

  // A banner of pictures: their names (an address's last part), the page on show
  // selected; the placeholder's name while it has none.
  // Each address read as its last part, the file's name.
  static void addPictureNames(Element& e, const std::vector<std::string>& urls) {
    for (const auto& url : urls) {
      e.texts.push_back(pictureNameOf(url));
      e.textRects.push_back(e.rect);
    }
  }

  Element carouselElement(ImageCarousel& carousel) {
    Element e = elementOf(ElementKind::carousel, carousel);
    addPictureNames(e, carousel.imageURLs());
    if (e.texts.empty() && carousel.placeholderImage()) e.imageName = pictureNameOf(carousel.placeholderImage()->name);
    if (carousel.numberOfPages() > 1) e.page = carousel.currentPage();
    return e;
  }

  // Swiped through its paging view.
  Element picturesElement(View& v, PagedPictures& pictures) {
    Element e = elementOf(ElementKind::carousel, v);
    if (auto pages = pictures.pagingView()) e.view = pages;
    const auto names = pictures.pictureNames();
    addPictureNames(e, names);
    if (names.size() > 1) e.page = static_cast<std::size_t>(pictures.pageOnShow());
    return e;
  }

  Element fieldElement(TextField& field) {
    Element e = elementOf(ElementKind::field, field);
    if (!field.placeholder().empty()) e.placeholder = field.placeholder();
    auto shown = field.visibleText();
    if (!field.text().empty() && shown) e.value = *shown;
    if (shown) e.texts = {*shown};
    e.editing = field.isEditing();
    e.disabled = !field.isEnabled();
    return e;
  }

  Element textViewElement(TextView& view) {
    Element e = elementOf(ElementKind::textView, view);
    e.editing = view.isFirstResponder();
    if (view.showsPrompt()) {
      e.placeholder = view.text();
      e.texts = {view.text()};
      return e;
    }
    auto label = placeholderLabel(view);
    if (label) e.placeholder = label->text();
    e.value = view.text();
    if (!e.value.empty()) {
      e.texts = {e.value};
    } else if (label && label->isVisibleInHierarchy()) {
      e.texts = {label->text()};
    }
    return e;
  }

  Element barPart(ElementKind kind, NavigationBar& bar, Rect rect) {
    Element e;
    e.kind = kind;
    e.rect = rect;
    e.bar = bar.shared_from_this();
    return e;
  }

  Element barItemElement(NavigationBar& bar, const std::shared_ptr<BarButtonItem>& item, BarSide side, Rect rect) {
    Element e = barPart(ElementKind::barItem, bar, rect);
    e.barItem = item;
    e.side = side;
    if (item->title() && !item->title()->empty()) e.texts = {*item->title()};
    if (item->imageName() && !item->imageName()->empty()) e.imageName = pictureNameOf(*item->imageName());
    e.disabled = !item->isEnabled();
    return e;
  }

  void readNavigationBar(NavigationBar& bar, std::vector<Element>& out) {
    const NavigationItem* item = bar.topItem();
    if (item == nullptr) return;
    Rect r = visibleRect(bar);
    std::vector<std::string> title;
    if (item->titleView()) {
      title = textsOf(*item->titleView());
    } else if (!item->title().empty()) {
      title = {item->title()};
    }
    if (!title.empty()) {
      Element e = barPart(ElementKind::barTitle, bar,
                          {r.x() + kBarItemWidth, r.y(), std::max(0.0, r.width() - 2 * kBarItemWidth), r.height()});
      e.texts = std::move(title);
      out.push_back(std::move(e));
    }
    if (auto left = item->leftBarButtonItem()) {
      out.push_back(barItemElement(bar, left, BarSide::left, {r.x(), r.y(), kBarItemWidth, r.height()}));
    }
    const auto& right = item->rightBarButtonItems();
    for (std::size_t i = 0; i < right.size(); ++i) {
      if (!right[i]) continue;
      double x = r.maxX() - kBarItemWidth * static_cast<double>(i + 1);
      out.push_back(barItemElement(bar, right[i], BarSide::right, {x, r.y(), kBarItemWidth, r.height()}));
    }
  }

  void readTabBar(TabBar& bar, std::vector<Element>& out) {
    const auto& items = bar.items();
    if (items.empty()) return;
    Rect r = visibleRect(bar);
    double width = r.width() / static_cast<double>(items.size());
    auto controller = controllerOf(bar, root_);
    for (std::size_t i = 0; i < items.size(); ++i) {
      Element e;
      e.kind = ElementKind::tab;
      e.rect = {r.x() + width * static_cast<double>(i), r.y(), width, r.height()};
      e.bar = bar.shared_from_this();
      e.tabController = controller;
      e.tabIndex = i;
      if (items[i] && !items[i]->title.empty()) e.texts = {items[i]->title};
      if (items[i]) e.badge = items[i]->badgeValue;
      e.selected = i == bar.selectedIndex();
      out.push_back(std::move(e));
    }
  }

  View& root_;
  std::vector<Element>& overlays_;
  std::vector<Element>& tagged_;
  Reach reach_;
};

std::optional<AlertReading> alertReading() {
  auto alert = Application::shared().visibleAlert();
  if (!alert) return std::nullopt;
  return AlertReading{alert->title(), alert->message(), alert->buttonTitles()};
}

std::optional<AlertReading> sheetReading() {
  auto sheet = Application::shared().visibleActionSheet();
  if (!sheet) return std::nullopt;
  return AlertReading{sheet->title(), "", sheet->buttonTitles()};
}

}  // namespace

Rect visibleRect(const View& view) {
  Rect r = view.convertToRoot(view.bounds());
  for (auto a = view.superview(); a; a = a->superview()) {
    if (a->clipsToBounds() || !a->superview()) r = r.intersection(a->convertToRoot(a->bounds()));
  }
  return r;
}

ScreenReading readTree(View& root, Reach reach) {
  ScreenReading reading;
  std::vector<Element> overlays;
  TreeReader reader(root, overlays, reading.taggedViews, reach);
  reading.elements = reader.read(root);
  for (auto& o : overlays) reading.elements.push_back(std::move(o));
  sortInReadingOrder(reading.taggedViews);
  if (auto list = frontList(root)) reading.list = readList(*list);
  return reading;
}

ScreenReading readMessages() {
  ScreenReading reading;
  if (auto window = Application::shared().keyWindow(); window && window->isVisible()) {
    window->forEachVisibleDescendant([&](View& v, const Rect&) {
      auto* hud = dynamic_cast<ProgressHUD*>(&v);
      if (hud == nullptr) return true;
      if (hud->isShowing()) reading.elements.push_back(hudElement(*hud));
      return false;
    });
  }
  reading.alert = alertReading();
  reading.sheet = sheetReading();
  return reading;
}

ScreenReading readScreen(Reach reach) {
  ScreenReading reading;
  if (auto window = Application::shared().keyWindow(); window && window->isVisible()) {
    reading = readTree(*window, reach);
    markCovered(*window, reading);
  }
  reading.alert = alertReading();
  reading.sheet = sheetReading();
  return reading;
}

}  // namespace platform::reader
