// Layer masks and single layers, the network check, fitting a camera to an object, the opacity
// operations and taking the first element off a list.
#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/headless_runner.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"
#include "platform/text_mesh.h"
#include "util/camera_extension.h"
#include "util/layer_mask_util.h"
#include "util/list_extensions.h"
#include "util/network_util.h"
#include "util/opacity_extensions.h"
#include "util/single_layer.h"
#include "util/utility_log.h"

namespace tl {
namespace {

TEST(LayerMaskUtil, LayersAreBitsOfTheMaskCountedModuloThirtyTwo) {
  const struct {
    LayerMask mask;
    int32_t layer;
    bool contained;
    // The mask after AddLayer; equal to the mask before when the layer was already in it.
    LayerMask added;
  } cases[] = {
      {0u, 0, false, 1u},
      {0b1010u, 1, true, 0b1010u},
      {0b1010u, 2, false, 0b1110u},
      {0u, 31, false, 0x80000000u},
      {0x80000000u, 31, true, 0x80000000u},
      {0b10u, 33, true, 0b10u},  // 33 mod 32 = 1
      {0u, 32, false, 1u},
      {0u, -1, false, 0x80000000u},  // wraps round the other way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " layer " << c.layer);
    // The layer has to be reduced to 0..31 before it becomes a bit, since C++ leaves a shift of a
    // 32-bit value by 32 or more, or by a negative number, undefined. So 33 tests bit 1, and -1
    // tests bit 31.
    EXPECT_EQ(LayerMaskUtil::ContainLayer(c.mask, c.layer), c.contained);
    EXPECT_EQ(LayerMaskUtil::AddLayer(c.mask, c.layer), c.added);
  }
}

TEST(SingleLayer, OnlyLayersOneToThirtyOneAreTakenAndARefusedOneChangesNothing) {
  const struct {
    int32_t asked;
    int32_t held;
  } cases[] = {{0, 0}, {1, 1}, {17, 17}, {31, 31}, {32, 0}, {-5, 0}};
  // A refused index leaves the new layer at 0, so a result of 0 means that no usable layer was
  // given.
  for (const auto& c : cases) EXPECT_EQ(SingleLayer::From(c.asked).LayerIndex(), c.held) << c.asked;
  SingleLayer layer = SingleLayer::From(8);
  // The row {0, 0} above cannot tell a refused 0 from a stored one; starting from 8 does.
  layer.SetLayerIndex(0);
  EXPECT_EQ(layer.LayerIndex(), 8);
  // Out of range is refused here, not wrapped round to 0 as the mask functions would do.
  layer.SetLayerIndex(32);
  EXPECT_EQ(layer.LayerIndex(), 8);
  layer.SetLayerIndex(31);
  EXPECT_EQ(layer.LayerIndex(), 31);
}

TEST(NetworkUtil, AnyKindOfReachabilityCountsAsAConnection) {
  Log log;
  Application application(log);
  const struct {
    NetworkReachability reachability;
    bool connected;
  } cases[] = {{NetworkReachability::NotReachable, false},
               {NetworkReachability::ReachableViaCarrierData, true},
               {NetworkReachability::ReachableViaLocalArea, true}};
  for (const auto& c : cases) {
    // The probe holds a reference to this row, so it is replaced on each pass and asked before the
    // row goes out of scope.
    application.SetReachabilityProbe([&] { return c.reachability; });
    EXPECT_EQ(NetworkUtil::HasNetworkConnection(application), c.connected);
  }
}

TEST(CameraExtension, TheViewIsJustBigEnoughForTheObjectToFillWhatIsAsked) {
  HeadlessRunner runner;  // 1920 × 1080
  Camera& camera = runner.scene().CreateObject("Cam").AddComponent<Camera>();
  camera.orthographic = true;
  // Tall object: its height decides. 10 / (0.5 × 200) = 0.1 against 1080 × 4 / (0.5 × 200 × 1920).
  CameraExtension::MatchObjectBySize(camera, 4.0f, 10.0f, 0.5f, 0.5f);
  // The width term is 4320 / 192000 = 0.0225. The larger of the two sizes is taken, because the
  // smaller one would cut off the object's height.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 0.1f);
  // Wide object: its width decides. 1080 × 80 / (0.25 × 200 × 1920) = 0.9.
  CameraExtension::MatchObjectBySize(camera, 80.0f, 10.0f, 0.25f, 1.0f);
  // The height term is 10 / (1 × 200) = 0.05, so the width wins. The fourth argument is the share
  // of the view's width to fill, the fifth the share of its height.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 0.9f);
  // Both shares are divisors: 0 has no result and a negative one would give a negative size.
  EXPECT_THROW(CameraExtension::MatchObjectBySize(camera, 80.0f, 10.0f, 0.0f, 1.0f), UtilityError);
  EXPECT_THROW(CameraExtension::MatchObjectBySize(camera, 80.0f, 10.0f, 1.0f, -1.0f), UtilityError);
  // The refused calls left the camera as the last good call set it.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 0.9f);
}

TEST(OpacityExtensions, EachSetsOnlyTheAlphaOfItsElementsColour) {
  HeadlessRunner runner;
  GameObject& o = runner.scene().CreateObject("Faded");
  ScreenImage& image = o.AddComponent<ScreenImage>();
  ScreenText& text = runner.scene().CreateObject("Words").AddComponent<ScreenText>();
  SpriteRenderer& sprite = runner.scene().CreateObject("Sprite").AddComponent<SpriteRenderer>();
  TextMesh& mesh = runner.scene().CreateObject("Mesh").AddComponent<TextMesh>();
  // The three colour channels differ, so a call that mixed them up or overwrote one would show in
  // the comparisons below.
  image.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
  text.color = Color(0.1f, 0.2f, 0.3f, 1.0f);
  sprite.color = Color(0.9f, 0.8f, 0.7f, 1.0f);
  mesh.color = Color(0.3f, 0.3f, 0.9f, 1.0f);
  ImageExtension::SetAlpha(image, 0.25f);
  EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.25f));
  // SetFade replaces the alpha just as SetAlpha does; scaling the current one would give 0.25 ×
  // 0.75 = 0.1875.
  ImageExtension::SetFade(image, 0.75f);
  EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.75f));
  TextExtension::SetAlpha(text, 0.0f);
  EXPECT_EQ(text.color, Color(0.1f, 0.2f, 0.3f, 0.0f));
  SpriteRendererExtension::SetAlpha(sprite, 0.5f);
  EXPECT_EQ(sprite.color, Color(0.9f, 0.8f, 0.7f, 0.5f));
  TextMeshExtension::SetAlpha(mesh, 0.1f);
  EXPECT_EQ(mesh.color, Color(0.3f, 0.3f, 0.9f, 0.1f));
}

TEST(ListExtensions, PopTakesTheFirstElementOffAndGivesNoneForAnEmptyList) {
  std::vector<std::string> names = {"a", "b", "c"};
  EXPECT_EQ(ListExtensions::Pop(names), "a");
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c"}));
  std::list<int> one = {7};
  EXPECT_EQ(ListExtensions::Pop(one), 7);
  // The pop before emptied the list. Calling front() on an empty container is undefined, so Pop
  // has to check first and return no value.
  EXPECT_EQ(ListExtensions::Pop(one), std::nullopt);
  // A unique_ptr cannot be copied, so this compiles only if Pop moves the element out before
  // removing it. The deque is the third container type tried, after a vector and a list.
  std::deque<std::unique_ptr<int>> owned;
  owned.push_back(std::make_unique<int>(3));
  const auto first = ListExtensions::Pop(owned);
  ASSERT_TRUE(first.has_value());
  // The first star opens the optional, the second follows the pointer that now owns the 3.
  EXPECT_EQ(**first, 3);
  EXPECT_TRUE(owned.empty());
}

}  // namespace
}  // namespace tl
