#pragma once
// Where packaged assets are found: a root set by the program, else "assets/" next to the
// program or one folder up, else the source tree's assets folder of this build.

#include <string>

namespace engine {

void SetAssetRoot(std::string root);  // empty: back to the search
std::string AssetRoot();
// Full path of an asset given relative to the root ("Fonts/NotoSansSC-Subset.otf").
std::string AssetPath(const std::string& relative);

}  // namespace engine
