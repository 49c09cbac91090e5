#pragma once
#include <cstdint>
#include <string>

// Records of the base data (the game's catalogue from "BaseData.xml"). Texts are
// GBK. Read-only once loaded.
namespace GEngine {

struct tag_base_obj {
    virtual ~tag_base_obj() = default;
    uint32_t Id = 0;
    uint32_t PngId = 0;  // picture texture id
    std::string Name;
    std::string Dscp;
};

struct tag_base_animal_info : tag_base_obj {
    int Star = 0;  // population units the kind takes up
    int Model_S = 0;
    int Model_L = 0;
    int Tex1 = 0;
    int Tex2 = 0;
    int Color = 0;
    int Shadow = 0;
    int MaxSeason = 0;
    int SeasonTime = 0;
    int nEarth = 0;  // 0: a kind the system can breed
    int Gold = 0;
    int Exp = 0;
    int Gen = 0;
    std::string Product;
    uint32_t nMask = 0;  // collection slot order
    int nLvl = 0;
};

// Decorations: scenes, totems, weathers, tracks.
struct tag_base_scene_info : tag_base_obj {
    int Type = 0;  // 21 scene, 22 totem
    int Model = 0;
    int AnimId = 0;
    int Sys = 0;
    int Tex = 0;
    int Days = 0;
    int Para1 = 0;
    int Para2 = 0;
};

struct tag_base_product : tag_base_obj {
    int Class = 0;
    int Color = 0;
};

struct tag_base_feed : tag_base_obj {
    int Type = 0;  // e_feed_type
    int SaveTime = 0;
};

struct tag_base_tool : tag_base_obj {
    int Type = 0;  // e_tool_type
    int AnmtId = 0;  // animation id
    int Para1 = 0;
    int Para2 = 0;
    int Color = 0;
};

struct tag_base_skill : tag_base_obj {};

} // namespace GEngine
