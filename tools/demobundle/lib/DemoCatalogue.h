#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the demo ranch is made of: the kinds of animals with their looks, the
// goods, the decorations and the ids that tie pictures, meshes, models and the
// catalogue together. Texts are UTF-8 here; the bundle writes them as GBK.
namespace demobundle {

// How an animal kind looks; sizes in scene units (an adult stands about 60 to
// 110 high), colours 0xRRGGBBAA.
struct AnimalLook {
    float bodyLength = 90, bodyWidth = 44, bodyHeight = 44;
    float legHeight = 34, legThickness = 12;
    float headSize = 30, headRaise = 18;  // head above the body's top front
    float snoutLength = 10;
    enum Ears { kPointed, kFloppy, kLong, kRound } ears = kPointed;
    enum Extra { kNone, kHorns, kAntlers, kMane, kWool, kCurlyTail } extra = kNone;
    float tailLength = 20;
    uint32_t coat = 0xFFFFFFFF;     // body and head
    uint32_t belly = 0xFFFFFFFF;    // underside and face
    uint32_t patch = 0;             // patches on the coat (0: none)
    bool spots = false;             // small round spots instead of patches
    uint32_t legs = 0xFFFFFFFF;
    uint32_t hooves = 0x303030FF;
    uint32_t nose = 0xE0A0A0FF;
    uint32_t accent = 0x303030FF;   // horns, mane, tail tip
};

struct AnimalKind {
    uint32_t id;
    const char* name;
    const char* dscp;
    const char* product;  // what it gives, a name of the product list
    uint32_t productId;
    int star;
    int maxSeason;
    int seasonTime;  // seconds a growth stage takes
    uint32_t mask;   // collection order
    int earth;       // 0: the system breeds it
    int gold;
    int exp;
    AnimalLook look;
    bool pet = false;
    int level = 1;  // the player's level the kind asks for

    // Ids derived from the kind's index.
    int meshId() const;
    int youngModel() const;
    int grownModel() const;
    int youngSkin() const;
    int grownSkin() const;
    int iconId() const;  // the kind's picture in lists
};

struct Goods {
    uint32_t id;
    const char* name;
    const char* dscp;
    int type;  // feed and tool type; product class
    uint32_t colour;
    int icon = 0;  // the picture's id; 0: one derived from the id
    int para1 = 0;  // tools: the values of their kind's rule
    int para2 = 0;
    int iconId() const;
};

const std::vector<AnimalKind>& animalKinds();
const AnimalKind* animalKind(uint32_t id);
const std::vector<Goods>& products();
const std::vector<Goods>& feeds();
const std::vector<Goods>& tools();

// Decorations of the ranch.
struct Decoration {
    uint32_t id;       // base scene id (0: a model of the scene's list only)
    const char* name;
    int type;          // 21 scene, 22 totem, 23 weather
    int model;         // model id
    int mesh;          // mesh id (0: none)
    int skin;          // texture id of the model
    int picture;       // picture for lists and the weather icon
    int days = 0;      // how long it lasts once bought (0: for good)
    int para1 = 0;     // a weather: the weather cube works on it (not 0)
};
const std::vector<Decoration>& decorations();
// The scene of the demo ranch and the models its list puts up, in order.
constexpr uint32_t kRanchScene = 11201;
constexpr uint32_t kWoodTotem = 11202;
constexpr uint32_t kGoldTotem = 11203;
constexpr uint32_t kSunnyWeather = 11301;
std::vector<int> ranchSceneModels();

// Avatars 801 to 820 (the photo ids of players).
constexpr int kFirstPhoto = 801;
constexpr int kPhotoCount = 32;
// Scene units per model unit for young animals.
constexpr float kYoungScale = 0.62f;

} // namespace demobundle
