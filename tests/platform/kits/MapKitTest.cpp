// The map kit: the GPS-to-map transform against published reference points, the
// converter and decoder pair, and the map view's pins, reuse and loaded notice.
#include <gtest/gtest.h>

#include <memory>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "kits/MapCoordinates.h"
#include "kits/MapView.h"

namespace platform {
namespace {

// A reference point: the GPS input and where it should land on the map.
struct TransformCase {
  const char* place;
  Coordinate gps;
  Coordinate expected;
};

TEST(MapCoordinates, ShiftsGpsIntoTheMapsSystemAsPublished) {
  const TransformCase cases[] = {
      {"Shanghai", {31.1774276, 121.5272106}, {31.17530398364597, 121.531541859215}},
      {"Shenzhen", {22.543847, 113.912316}, {22.540796131694766, 113.9171764808363}},
      {"Beijing", {39.911954, 116.377817}, {39.91334545536069, 116.38404722455657}},
      {"Frankfurt, outside China", {50.0049305, 8.2558674}, {50.0049305, 8.2558674}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    // Conversion tags the point as GPS and decoding applies the shift, so the two are checked as a
    // pair to within 1e-6 degrees; Frankfurt expects its own input back unchanged.
    const Coordinate onMap = decodeCoordinate(convertCoordinate(c.gps, CoordinateSource::gps));
    EXPECT_NEAR(onMap.latitude, c.expected.latitude, 1e-6);
    EXPECT_NEAR(onMap.longitude, c.expected.longitude, 1e-6);
  }
}

TEST(MapCoordinates, AMapCoordinatePassesUnchangedAndABrokenPairDecodesToZero) {
  const Coordinate point{31.1774276, 121.5272106};
  // A point already in the map's system comes back exactly, compared with == rather than within a
  // tolerance.
  EXPECT_EQ(decodeCoordinate(convertCoordinate(point, CoordinateSource::map)), point);
  // A first field that is too short, or that holds a character that is not hex, decodes to the
  // default Coordinate.
  EXPECT_EQ(decodeCoordinate({"zz", "3ff0000000000000"}), Coordinate{});
  EXPECT_EQ(decodeCoordinate({"3ff000000000000g", "3ff0000000000000"}), Coordinate{});
}

// Counts how often the map asks for a view, how often a view is reused and how often loading is
// reported.
class PinMaker : public MapViewDelegate {
 public:
  std::shared_ptr<AnnotationView> viewForAnnotation(MapView& map,
                                                   const std::shared_ptr<PointAnnotation>& annotation) override {
    ++asked;
    // The reuse queue is tried first, under the identifier these pins carry, so a removed pin's
    // view returns here instead of a new one.
    auto view = map.dequeueReusableAnnotationView("mark");
    if (view) {
      ++reused;
      return view;
    }
    auto pin = std::make_shared<PinAnnotationView>(annotation, "mark");
    pin->setPinColor(PinColor::purple);
    return pin;
  }
  void mapViewDidFinishLoading(MapView&) override { ++loaded; }
  int asked = 0;
  int reused = 0;
  int loaded = 0;
};

class MapViewTest : public ::testing::Test {
 protected:
  // A fresh virtual clock before and after each test keeps work queued on the main run loop from
  // reaching another test.
  void SetUp() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  void TearDown() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  std::shared_ptr<MapView> map = std::make_shared<MapView>(Rect{0, 0, 320, 480});
  std::shared_ptr<PinMaker> delegate = std::make_shared<PinMaker>();
};

TEST_F(MapViewTest, AsksItsDelegateForPinViewsAndOffersRemovedOnesForReuse) {
  map->setDelegate(delegate);
  auto first = std::make_shared<PointAnnotation>(PointAnnotation{{30, 120}, ""});
  auto second = std::make_shared<PointAnnotation>(PointAnnotation{{31, 121}, "校车"});
  map->addAnnotation(first);
  // The duplicate add keeps one entry and asks the delegate once, hence 2 rather than 3 below.
  map->addAnnotation(first);
  map->addAnnotation(second);
  ASSERT_EQ(map->annotations().size(), 2u);
  EXPECT_EQ(delegate->asked, 2);
  auto shown = std::dynamic_pointer_cast<PinAnnotationView>(map->viewFor(*first));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->pinColor(), PinColor::purple);

  map->removeAnnotation(first);
  map->removeAnnotation(first);
  EXPECT_EQ(map->annotations(), std::vector<std::shared_ptr<PointAnnotation>>{second});
  // Re-adding the removed annotation takes its old view off the reuse queue: one reuse, the same
  // view object, now pointing at the re-added annotation.
  map->addAnnotation(first);
  EXPECT_EQ(delegate->reused, 1);
  EXPECT_EQ(map->viewFor(*first), shown);
  EXPECT_EQ(shown->annotation(), first);
}

TEST_F(MapViewTest, WithoutADelegateAPinGetsTheKitsOwnView) {
  auto pin = std::make_shared<PointAnnotation>(PointAnnotation{{30, 120}, ""});
  map->addAnnotation(pin);
  EXPECT_NE(std::dynamic_pointer_cast<PinAnnotationView>(map->viewFor(*pin)), nullptr);
  EXPECT_EQ(delegate->asked, 0);
}

TEST_F(MapViewTest, TellsTheDelegateOnceThatItLoaded) {
  map->setDelegate(delegate);
  map->viewWillAppear();
  EXPECT_TRUE(map->isAwake());
  EXPECT_EQ(delegate->loaded, 0);  // on a later turn
  // Draining the loop delivers the notice; hiding and showing the map again afterwards sends no
  // second one, so the count stays 1.
  RunLoop::main().runUntilIdle();
  map->viewWillDisappear();
  map->viewWillAppear();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->loaded, 1);
  EXPECT_TRUE(map->isAwake());
}

}  // namespace
}  // namespace platform
