#pragma once
#include "FzClient/shopFrame/ShopGridPage.h"

namespace GEngine {

// Where the store grid stands for each of the five package kinds (eggs,
// products, feed, tools, decorations): the shop's page book, kept by package kind.
class PackGridPage : public ShopGridPage {};

} // namespace GEngine
