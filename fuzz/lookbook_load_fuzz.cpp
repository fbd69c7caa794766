// The lookbook on any bytes: reading it must never crash, what it keeps must be
// drawable (picture names under the art folder only), and the next look must
// be written whole and read back with everything that was kept.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/lookbook/lookbook.h"
#include "platform/data/record.h"
#include "platform/services/storage.h"

namespace {

using lookbook::Lookbook;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "lookbook: %s\n", what);
  std::abort();
}

std::string keptText() {
  lookbook::LookbookFile file;
  file.looks = Lookbook::Looks();
  return engine::toPrettyJson(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietHeadless();
  engine::setDataDir(fuzzing::scratchFolder() / "lookbook");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = engine::dataDir();
  fuzzing::emptyFolder(folder);
  fuzzing::writeBytes(folder / "Lookbook.json", data, size);

  Lookbook::resetForTesting();
  const std::size_t kept = Lookbook::Looks().size();
  if (kept > Lookbook::kMaxLooks) fail("more looks kept than the cap");
  for (const lookbook::Look& look : Lookbook::Looks()) {
    for (const lookbook::LookLayer& layer : look.layers)
      if (!lookbook::isPictureName(layer.picture)) fail("a look kept a picture outside the art folder");
    if (look.result != "win" && look.result != "tie" && look.result != "loss") fail("a look kept an unknown result");
  }

  lookbook::Look next;
  next.mode = "FashionDivaMode";
  next.layers = {{"Dress", "wardrobe/FashionDivaMode/Dress_01"}};
  next.result = "win";
  Lookbook::Add(next);
  const std::string written = keptText();

  Lookbook::resetForTesting();
  if (keptText() != written) fail("the lookbook read back differs from the one written");
  return 0;
}
