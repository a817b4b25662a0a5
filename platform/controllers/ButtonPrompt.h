#pragma once
// What alerts and action sheets share: a list of button titles, a tag, a weakly held
// delegate, and their place among the ones shown. Shown prompts of a kind stack on the
// application, oldest first: the newest is the one a person sees and presses, and when
// it goes the one below shows again. A press dismisses the prompt, then tells the
// delegate the pressed index.
//
// `Self` derives from ButtonPrompt<Self, Delegate>, befriends it and gives
// `static std::vector<std::shared_ptr<Self>>& shownStack()`, the application's list of
// its kind. `Delegate` has `clickedButtonAtIndex(Self&, int)`.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <class Self, class Delegate>
class ButtonPrompt : public std::enable_shared_from_this<Self> {
 public:
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<Delegate> d) { delegate_ = std::move(d); }

  // All button titles in index order.
  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }

  bool isVisible() const {
    const auto& shown = Self::shownStack();
    return std::any_of(shown.begin(), shown.end(), [this](const auto& p) { return p.get() == &self(); });
  }
  // Goes away without telling the delegate.
  void dismiss() {
    auto& shown = Self::shownStack();
    shown.erase(std::remove_if(shown.begin(), shown.end(), [this](const auto& p) { return p.get() == &self(); }),
                shown.end());
  }

  // A person presses a button while this is the one on top: it goes away, then the
  // delegate hears the index. False (nothing happens) otherwise.
  bool press(int index) {
    const auto& shown = Self::shownStack();
    if (shown.empty() || shown.back().get() != &self() || index < 0 || index >= numberOfButtons()) return false;
    auto keep = this->shared_from_this();
    dismiss();
    if (auto d = delegate()) d->clickedButtonAtIndex(*keep, index);
    return true;
  }
  // The first button with this title.
  bool press(const std::string& buttonTitle) {
    auto it = std::find(buttons_.begin(), buttons_.end(), buttonTitle);
    if (it == buttons_.end()) return false;
    return press(static_cast<int>(it - buttons_.begin()));
  }

 protected:
  explicit ButtonPrompt(std::weak_ptr<Delegate> delegate) : delegate_(std::move(delegate)) {}
  ~ButtonPrompt() = default;

  // Puts this on top of the shown ones of its kind (moving it up when it is shown).
  void stackOnTop() {
    auto& shown = Self::shownStack();
    auto me = this->shared_from_this();
    shown.erase(std::remove(shown.begin(), shown.end(), me), shown.end());
    shown.push_back(me);
  }
  // Adds a button after the others; its index.
  int appendButton(std::string title) {
    buttons_.push_back(std::move(title));
    return numberOfButtons() - 1;
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }

  std::vector<std::string> buttons_;
  std::weak_ptr<Delegate> delegate_;
  int tag_ = 0;
};

}  // namespace platform
