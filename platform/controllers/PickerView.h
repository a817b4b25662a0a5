#pragma once
// The wheel list picker: one wheel for each component, each a column of rows whose
// titles the delegate gives, with one row chosen on every wheel.
//
// The data source is asked for the number of components and each one's rows when the
// picker is first read or turned, and again at reloadAllComponents (or for one
// component at reloadComponent); counts the app changes in between show after the
// reload. A reload keeps each wheel's chosen row, moved back to the last row when the
// wheel has fewer now. A negative count counts as 0. Titles are asked for whenever
// they are read.
//
// A wheel with rows starts on its first row. selectRow from code is silent; a person
// turning a wheel (pick) chooses the row and then tells the delegate's didSelectRow,
// also when the wheel comes back to the row it was on. Both data source and delegate
// are held weakly.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/View.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponents(PickerView&) = 0;
  virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

// Every answer defaults to what the phone does without a delegate.
class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // None: the row shows no title.
  virtual std::optional<std::string> titleForRow(PickerView&, int /*row*/, int /*component*/) { return std::nullopt; }
  virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

class PickerView : public View {
 public:
  explicit PickerView(Rect frame = {});
  std::string className() const override { return "UIPickerView"; }

  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<PickerViewDataSource> d) { dataSource_ = std::move(d); }
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }

  int numberOfComponents();
  int numberOfRowsInComponent(int component);
  // The chosen row of that wheel; -1 when it has no rows or there is no such wheel.
  int selectedRowInComponent(int component);
  // The delegate's title of a row; none for a row that is not there.
  std::optional<std::string> titleForRow(int row, int component);
  // The chosen row's title on each wheel that has one, left to right.
  std::vector<std::string> selectedTitles();

  // From code: chooses the row without telling the delegate; a row that is not there
  // is ignored.
  void selectRow(int row, int component, bool animated = false);
  void reloadAllComponents();
  void reloadComponent(int component);

  // A person turns wheel `component` to `row`; false, and nothing happens, when the
  // row is not there.
  bool pick(int row, int component);

 private:
  struct Wheel {
    int rows = 0;
    int selected = 0;
  };
  void load();
  int askRows(int component);
  bool has(int row, int component);

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  bool loaded_ = false;
  std::vector<Wheel> wheels_;
};

}  // namespace platform
