/*
 * Builds a segmented page header: one button per title across the screen width, an orange
 * underline under the first button, and a sideways-paging scroll view below with one screen-wide
 * page per title. Taps reach changeTab through a target closure that finds the header as the
 * button's superview. Scroll events reach the two scroll methods through the PagingEvents
 * forwarder. Both paths end in SendBtn, which moves the selection, animates the underline and the
 * content offset, and then tells the weakly held delegata the page index. lineCount links the two
 * scroll callbacks: the first keeps it current, and the second selects it.
 */
#include "ui/ThreeBtn_zq.h"

#include <cmath>

#include "controllers/Screen.h"
#include "ui/Palette.h"

// Hands the scroll view's events to the header that owns it.
class ThreeBtn_zq::PagingEvents : public platform::ScrollViewDelegate {
 public:
  // Only a reference is kept, and it is used only when the scroll view reports an event.
  explicit PagingEvents(ThreeBtn_zq& header) : header_(header) {}
  void scrollViewDidScroll(platform::ScrollView& s) override { header_.scrollViewDidScroll(s); }
  void scrollViewDidEndDecelerating(platform::ScrollView& s) override { header_.scrollViewDidEndDecelerating(s); }

 private:
  ThreeBtn_zq& header_;
};

ThreeBtn_zq::ThreeBtn_zq(platform::Rect frame, const std::vector<std::string>& titles)
    : platform::View(frame), pagingEvents_(std::make_shared<PagingEvents>(*this)) {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  const double n = static_cast<double>(titles.size());
  // With no titles the width is 0, so the header never divides by zero. With 3 titles on a
  // 375-wide screen, each button is 125 wide.
  const double buttonWidth = titles.empty() ? 0 : W / n;
  setBackgroundColor(platform::Color::rgb(231, 231, 231));

  for (std::size_t i = 0; i < titles.size(); ++i) {
    // Button i starts at i times the button width. With 3 titles on a 375-wide screen, i = 2 gives
    // x = 250.
    const platform::Rect place{static_cast<double>(i) * buttonWidth, 0, buttonWidth, kButtonHeight};
    auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, place);
    button->setAdjustsImageWhenDisabled(false);
    button->setAdjustsImageWhenHighlighted(false);
    button->setTitle(titles[i]);
    button->titleLabel()->setFont(platform::Font::system(15));
    button->setBackgroundColor(platform::Color::white());
    button->setTitleColor(platform::Color::black(), platform::kControlStateNormal);
    // The highlighted and selected states share the orange, so the current page's title stays
    // orange after the touch ends.
    button->setTitleColor(kBrandOrange, platform::kControlStateHighlighted);
    button->setTitleColor(kBrandOrange, platform::kControlStateSelected);
    // The tag is the page index that SendBtn reads back, so it must match the button's position in
    // btnAll.
    button->setTag(static_cast<int>(i));
    button->addTarget(this, "changeTab:", [](platform::Control& control) {
      // The cast yields null if the button is not directly inside a ThreeBtn_zq, and then the tap
      // does nothing.
      if (auto header = std::dynamic_pointer_cast<ThreeBtn_zq>(control.superview())) {
        header->changeTab(static_cast<platform::Button&>(control));
      }
    });
    addSubview(button);
    // btnAll is kept in tag order, because scrollViewDidEndDecelerating indexes it by page number.
    btnAll.push_back(button);
  }

  // The start matches page 0: the underline at x 0 and the content offset at 0. The owner hears
  // nothing at construction.
  if (!btnAll.empty()) btnAll.front()->setSelected(true);
  // The underline is as wide as one button and sits just below the buttons, from y 40 to 43.
  line = std::make_shared<platform::ImageView>(platform::Rect{0, kButtonHeight, buttonWidth, kLineHeight});
  line->setBackgroundColor(kBrandOrange);
  addSubview(line);

  scr = std::make_shared<platform::ScrollView>(platform::Rect{0, kButtonHeight + kLineHeight, W, H - 109});
  // The forwarder is the delegate, not the header itself, and the header keeps it in
  // pagingEvents_.
  scr->setDelegate(pagingEvents_);
  // Paging stops the content on multiples of the scroll view's width, which is the width
  // scrollViewDidScroll divides by.
  scr->setPagingEnabled(true);
  scr->setBounces(false);
  scr->setShowsHorizontalScrollIndicator(false);
  scr->setShowsVerticalScrollIndicator(false);
  // The height is 0, so the content never scrolls vertically. The width is one screen per title: 3
  // titles on a 375-wide screen give 1125.
  scr->setContentSize({W * n, 0});
  scr->setBackgroundColor(platform::Color::white());
  addSubview(scr);
}

void ThreeBtn_zq::changeTab(platform::Button& button) { SendBtn(button); }

void ThreeBtn_zq::SendBtn(platform::Button& button) {
  // Every button is cleared and re-enabled first, so only the chosen button ends up selected and
  // untouchable.
  for (const auto& b : btnAll) {
    b->setSelected(false);
    b->setUserInteractionEnabled(true);
  }
  button.setSelected(true);
  button.setUserInteractionEnabled(false);

  const int page = button.tag();
  const double W = platform::Screen::main().width();
  // This is recomputed the same way as in the constructor, so the underline lines up with the
  // buttons.
  const double buttonWidth = btnAll.empty() ? 0 : W / static_cast<double>(btnAll.size());
  // The completion holds only a weak pointer, so a header released during the 0.1 s slide is not
  // kept alive.
  std::weak_ptr<View> weak = weak_from_this();
  platform::View::animate(
      kSlideSeconds,
      [&] {
        // The underline moves by button widths, but the pages move by the header's own width. For
        // page 2 of 3 on a 375-wide screen, the underline goes to x 250 and the offset to 750.
        line->setFrame({page * buttonWidth, kButtonHeight, buttonWidth, kLineHeight});
        scr->setContentOffset({page * frame().width(), 0});
      },
      [weak, page](bool) {
        // static_pointer_cast is enough because the weak pointer came from this header.
        auto self = std::static_pointer_cast<ThreeBtn_zq>(weak.lock());
        if (!self) return;
        // If the owner is gone or was never set, the slide still happens and nobody is told.
        if (auto owner = self->delegata.lock()) owner->onClick(page);
      });
}

void ThreeBtn_zq::scrollViewDidScroll(platform::ScrollView& scrollView) {
  double width = scrollView.frame().width();
  // Rounding picks the nearest page. On a 375-wide view, offset 560 gives 1.49 and so page 1,
  // while 570 gives 1.52 and so page 2. A zero width, before layout, leaves the old value.
  if (width > 0) lineCount = static_cast<int>(std::lround(scrollView.contentOffset().x / width));
}

void ThreeBtn_zq::scrollViewDidEndDecelerating(platform::ScrollView&) {
  // An index outside the buttons, such as any index when there are no titles, selects nothing.
  if (lineCount < 0 || lineCount >= static_cast<int>(btnAll.size())) return;
  // A swipe goes through the same SendBtn path as a tap, so the buttons, the underline and the
  // owner agree with the page that was reached.
  SendBtn(*btnAll[static_cast<std::size_t>(lineCount)]);
}
