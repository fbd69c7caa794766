#include "game/contest/wardrobe_pictures.h"

#include "game/contest/mode_controller.h"
#include "game/widgets/item_info.h"
#include "platform/media/scene_pictures.h"
#include "platform/ui/geometry.h"

namespace {

// The items a strip shows without scrolling: the ones a player picks first.
constexpr int kFirstShown = 4;

// `later`: not on the contest's first screen (a strip not shown yet, an item
// not worn yet), so made ahead onto disk only.
void addAt(const engine::Image& image, const std::string& picture, std::vector<engine::PictureUse>& out,
           bool later = true) {
  if (!picture.empty())
    out.push_back({picture, engine::drawnSize(engine::geometryOf(image.object())), image.preserveAspect, later});
}

// What the model shows from the start (the figure, the hands) zooms with it.
void addShownAtCloseUp(engine::Object& model, std::vector<engine::PictureUse>& out) {
  const engine::Vec3 authored = model.localPosition;
  model.localPosition = contest::kCloseUp;
  for (const engine::Image* image : model.getComponentsInChildren<engine::Image>())
    if (image->enabled()) addAt(*image, image->sprite, out, false);
  model.localPosition = authored;
}

template <class M>
void collect(const engine::Object& root, std::vector<engine::PictureUse>& out) {
  for (M* mode : root.getComponentsInChildren<M>(engine::Inactive::Include)) {
    if (mode->CharactorMover) addShownAtCloseUp(mode->CharactorMover->object(), out);
    for (int c = 0; c < M::kCategories; ++c) {
      const auto& row = *M::rowOf(c);
      const typename M::Pictures& pictures = mode->sprites[static_cast<std::size_t>(c)];
      if (const engine::Object* strip = (mode->uIElements.*(row.strip)).get()) {
        // The mode starts on the dress strip; the others show when chosen.
        const bool later = strip != mode->uIElements.dressScroller.get();
        std::size_t i = 0;
        for (const ItemInfo* item : strip->getComponentsInChildren<ItemInfo>(engine::Inactive::Include)) {
          if (i == 0)  // the mode's tile cards, plain and chosen, at a tile's size
            if (const auto* card = item->object().getComponent<engine::Image>())
              for (const std::string* frame : {&mode->selectionDefaultSprite, &mode->selectionSelectedSprite})
                addAt(*card, *frame, out, later);
          if (i >= pictures.size()) break;
          if (const engine::Image* icon = item->itemIcon.get()) addAt(*icon, pictures[i], out, later);
          ++i;
        }
      }
      const engine::Image* layer = (mode->uIElements.*(row.layer)).get();
      engine::Object* model = mode->CharactorMover ? &mode->CharactorMover->object() : nullptr;
      if (!layer || !model) continue;
      // Where the mode slides the model for this category (the tree is not
      // shown yet, so it is moved there and back to measure).
      const engine::Vec3 authored = model->localPosition;
      model->localPosition = contest::kFullFigure;
      for (std::size_t i = 0; i < pictures.size() && i < kFirstShown; ++i) addAt(*layer, pictures[i], out);
      if (row.slide == contest::Slide::CloseUp) {
        model->localPosition = contest::kCloseUp;
        for (std::size_t i = 0; i < pictures.size() && i < kFirstShown; ++i) addAt(*layer, pictures[i], out);
      }
      model->localPosition = authored;
    }
  }
}

}  // namespace

void registerWardrobePictures() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::addPictureCollector([](const engine::Object& root, std::vector<engine::PictureUse>& out) {
    collect<BridalFashiomMode>(root, out);
    collect<DressUpDashMode>(root, out);
    collect<FashionDivaMode>(root, out);
    collect<FashionSagaMode>(root, out);
  });
}
