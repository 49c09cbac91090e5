/*
 * Supplies the fixed data the bundle is generated from: the animals with their looks, the goods,
 * the decorations and the scene's model list. Each table is a static inside its function, built on
 * the first call and handed out by const reference, so callers share one copy. The mesh, model,
 * skin and picture ids of an animal are not stored but computed from its id and pet flag, so both
 * must be right before an id is asked for.
 */
#include "tools/demobundle/lib/DemoCatalogue.h"

namespace demobundle {

namespace {

// A field a look leaves out keeps the default of AnimalLook: here the hooves stay 0x303030FF.
// animalHeight makes this cow 38 + 50 + 14 + 8 = 110 high.
AnimalLook cowLook() {
    AnimalLook l;
    l.bodyLength = 100, l.bodyWidth = 50, l.bodyHeight = 50, l.legHeight = 38, l.legThickness = 14;
    l.headSize = 34, l.headRaise = 14, l.snoutLength = 12;
    l.ears = AnimalLook::kPointed, l.extra = AnimalLook::kHorns, l.tailLength = 34;
    l.coat = 0xF4F4F0FF, l.belly = 0xF8E8E0FF, l.patch = 0x2A2A2EFF, l.legs = 0xEEEEEAFF;
    l.nose = 0xF0B0B8FF, l.accent = 0xE8DCC0FF;
    return l;
}

// With kWool, animalSkin paints the face, the sides of the head and the backs of the ears in the
// belly colour, so the dark belly here is what makes the head dark.
AnimalLook sheepLook() {
    AnimalLook l;
    l.bodyLength = 80, l.bodyWidth = 54, l.bodyHeight = 50, l.legHeight = 28, l.legThickness = 10;
    l.headSize = 26, l.headRaise = 12, l.snoutLength = 6;
    l.ears = AnimalLook::kFloppy, l.extra = AnimalLook::kWool, l.tailLength = 12;
    l.coat = 0xFFF6E4FF, l.belly = 0x3A3236FF, l.legs = 0x3A3236FF, l.hooves = 0x1E1A1CFF;
    l.nose = 0x2A2226FF, l.accent = 0xFFF6E4FF;
    return l;
}

AnimalLook pigLook() {
    AnimalLook l;
    l.bodyLength = 86, l.bodyWidth = 52, l.bodyHeight = 46, l.legHeight = 22, l.legThickness = 12;
    l.headSize = 32, l.headRaise = 2, l.snoutLength = 10;
    l.ears = AnimalLook::kPointed, l.extra = AnimalLook::kCurlyTail, l.tailLength = 14;
    l.coat = 0xF7B4C0FF, l.belly = 0xFAC8D0FF, l.legs = 0xF0A8B6FF, l.hooves = 0x8A5A60FF;
    l.nose = 0xE88898FF, l.accent = 0xE890A0FF;
    return l;
}

// With kMane the accent colours the whole tail as well as the mane, so the two change together.
AnimalLook ponyLook() {
    AnimalLook l;
    l.bodyLength = 104, l.bodyWidth = 40, l.bodyHeight = 44, l.legHeight = 52, l.legThickness = 11;
    l.headSize = 30, l.headRaise = 36, l.snoutLength = 18;
    l.ears = AnimalLook::kPointed, l.extra = AnimalLook::kMane, l.tailLength = 40;
    l.coat = 0xA8683CFF, l.belly = 0xC08454FF, l.legs = 0x9A5E36FF, l.hooves = 0x2A1E18FF;
    l.nose = 0x5A3A2AFF, l.accent = 0x3A2418FF;
    return l;
}

// kLong ears are 1.25 head sizes tall, 35 units here, and animalHeight adds the head size instead
// of 8 for them.
AnimalLook rabbitLook() {
    AnimalLook l;
    l.bodyLength = 56, l.bodyWidth = 38, l.bodyHeight = 36, l.legHeight = 12, l.legThickness = 10;
    l.headSize = 28, l.headRaise = 6, l.snoutLength = 4;
    l.ears = AnimalLook::kLong, l.tailLength = 8;
    l.coat = 0xB8B4B8FF, l.belly = 0xF4F2F2FF, l.legs = 0xC8C4C8FF, l.hooves = 0xF0ECECFF;
    l.nose = 0xF090A8FF, l.accent = 0xFFFFFFFF;
    return l;
}

AnimalLook deerLook() {
    AnimalLook l;
    l.bodyLength = 92, l.bodyWidth = 36, l.bodyHeight = 40, l.legHeight = 50, l.legThickness = 9;
    l.headSize = 26, l.headRaise = 34, l.snoutLength = 12;
    l.ears = AnimalLook::kPointed, l.extra = AnimalLook::kAntlers, l.tailLength = 10;
    // spots turns the patch colour into nine small circles a cell instead of three large ellipses;
    // without a patch colour it would have no effect.
    l.coat = 0xC8844AFF, l.belly = 0xF2E2C8FF, l.patch = 0xFFF4E4FF, l.spots = true, l.legs = 0xB8763EFF;
    l.hooves = 0x2E2420FF, l.nose = 0x2E2420FF, l.accent = 0x7A5636FF;
    return l;
}

AnimalLook dogLook() {
    AnimalLook l;
    l.bodyLength = 66, l.bodyWidth = 32, l.bodyHeight = 32, l.legHeight = 26, l.legThickness = 10;
    l.headSize = 28, l.headRaise = 18, l.snoutLength = 12;
    l.ears = AnimalLook::kFloppy, l.tailLength = 26;
    l.coat = 0xE0A850FF, l.belly = 0xFFF0D8FF, l.legs = 0xE8B460FF, l.hooves = 0xFFF0D8FF;
    l.nose = 0x2A2020FF, l.accent = 0xFFF0D8FF;
    return l;
}

} // namespace

// Pets are moved up by ten so that 1101 does not share a mesh with 1001: 1001 gives 6101 and 1101
// gives 6111. This leaves ten numbers for the other animals before they would run into the pets.
int AnimalKind::meshId() const { return 6101 + static_cast<int>(id % 100) - 1 + (pet ? 10 : 0); }
// Each kind takes two neighbouring ids, young then grown: 1001 gives 5101 and 5102, 1006 gives
// 5111 and 5112, the pet 1101 gives 5121 and 5122. The skins follow the same pattern from 7101.
int AnimalKind::youngModel() const { return 5100 + 2 * (static_cast<int>(id % 100) + (pet ? 10 : 0)) - 1; }
int AnimalKind::grownModel() const { return youngModel() + 1; }
int AnimalKind::youngSkin() const { return 7100 + 2 * (static_cast<int>(id % 100) + (pet ? 10 : 0)) - 1; }
int AnimalKind::grownSkin() const { return youngSkin() + 1; }
int AnimalKind::iconId() const { return 7400 + static_cast<int>(id % 100) + (pet ? 10 : 0); }

int Goods::iconId() const {
    // Each thousand of ids gets a block of twenty pictures: 2001 gives 7541, 3001 gives 7561, 4001
    // gives 7581. A last part of 20 or more runs past its block, so 11141 would give 7861, which
    // 13101 already derives; such goods need an icon of their own.
    return icon ? icon : 7500 + static_cast<int>(id % 1000) + static_cast<int>(id / 1000) * 20;
}

const std::vector<AnimalKind>& animalKinds() {
    // Runs once, on the first call. The level is set by position, k[5], so a row put in before the
    // deer would hand level 15 to another kind.
    static const std::vector<AnimalKind> kinds = [] {
        std::vector<AnimalKind> k = {
            {1001, "奶牛", "温顺的花奶牛，每天都能产出新鲜牛奶。", "牛奶", 2001, 2, 4, 1800, 5, 0, 300, 20, cowLook()},
            {1002, "绵羊", "毛茸茸的绵羊，剪下的羊毛又软又暖。", "羊毛", 2002, 1, 4, 1500, 7, 1, 200, 15, sheepLook()},
            {1003, "小猪", "爱拱土的小粉猪，总能找到香喷喷的松露。", "松露", 2003, 2, 4, 1600, 3, 0, 260, 18, pigLook()},
            {1004, "小马", "栗色的小马驹，跑起来鬃毛随风飘。", "马鬃", 2004, 3, 4, 2400, 9, 0, 600, 30, ponyLook()},
            {1005, "兔子", "长耳朵的灰兔，胆小又可爱。", "兔毛", 2005, 1, 4, 1200, 1, 0, 150, 12, rabbitLook()},
            {1006, "梅花鹿", "身披白色梅花斑点的小鹿，十分珍贵。", "鹿茸", 2006, 4, 4, 3000, 11, 1, 900, 45, deerLook()},
        };
        AnimalKind dog{1101, "牧羊犬", "忠诚的牧场守护者，能赶走来偷东西的人。", "", 0, 3, 4, 3600, 13, 1, 800, 0,
                       dogLook()};
        // Has to be set before the kind is used: without it 1101 would derive the mesh, models,
        // skins and icon of 1001.
        dog.pet = true;
        k.push_back(dog);
        // The deer is for seasoned ranchers.
        k[5].level = 15;
        return k;
    }();
    return kinds;
}

// Returns null for an unknown id. The pointer leads into the static table, so the caller must not
// free it.
const AnimalKind* animalKind(uint32_t id) {
    for (const AnimalKind& k : animalKinds())
        if (k.id == id) return &k;
    return nullptr;
}

// The ids are the ones the productId of each animal refers to, and the names repeat its product
// text, so a change has to be made in both tables.
const std::vector<Goods>& products() {
    static const std::vector<Goods> list = {
        {2001, "牛奶", "一桶新鲜的牛奶。", 1, 0xF8F8FFFF},   {2002, "羊毛", "一团柔软的羊毛。", 1, 0xFFF6E4FF},
        {2003, "松露", "香气扑鼻的黑松露。", 1, 0x4A3A32FF}, {2004, "马鬃", "光亮的马鬃。", 1, 0x5A3A24FF},
        {2005, "兔毛", "细软的兔毛。", 1, 0xD8D4D8FF},       {2006, "鹿茸", "珍贵的鹿茸。", 2, 0xC8844AFF},
    };
    return list;
}

const std::vector<Goods>& feeds() {
    static const std::vector<Goods> list = {
        {3001, "牧草", "新割的青草，动物们最爱吃。", 1, 0x8CC850FF},
        {3002, "精饲料", "营养丰富的精饲料，动物长得更快。", 2, 0xE8B040FF},
        {3003, "营养餐", "高级营养餐，立刻让动物精神百倍。", 5, 0xE86A50FF},
        {3004, "狗粮", "给牧羊犬准备的美味狗粮。", 4, 0xB87840FF},
        {3005, "普通饲料", "最普通的饲料，一袋一袋地卖。", 0, 0xD8C070FF},
    };
    return list;
}

// A row that stops early leaves icon, para1 and para2 at 0. 4015 has to write the icon's 0 out to
// reach its para1 of 1000 and para2 of 10, and still gets the derived picture 7595.
const std::vector<Goods>& tools() {
    static const std::vector<Goods> list = {
        {4001, "小喇叭", "向全服玩家喊话。", 17, 0xF0C040FF},
        {4002, "药箱", "治好生病的动物。", 3, 0xE84848FF},
        {4003, "扫帚", "把牧场打扫得干干净净。", 6, 0xC89858FF},
        {4004, "铃铛", "让动物们更快长大。", 8, 0xF0D060FF},
        // The breeding screen's cards; their derived picture ids would be another's.
        {11181, "繁殖卡", "两只动物配种时用的卡片。", 11, 0xEE6FA8FF, 7901},
        {11182, "系统繁殖卡", "和系统动物配种时用的卡片。", 12, 0x9A5CD0FF, 7902},
        {11141, "牧场币繁殖卡", "用牧场币买的繁殖卡。", 14, 0xF4C430FF, 7904},
        {4005, "合成炉", "把产品炼成新的东西。", 34, 0xD07040FF},
        // The items of the single-animal screen's bars (the derived ids of five
        // digits would fall among the screens' pictures: these have their own).
        {12401, "挑逗羽毛", "让好友的动物发情。", 24, 0xFF80B0FF, 7701},
        {12501, "催产药水", "让怀孕的动物马上生产。", 25, 0x80C0F0FF, 7702},
        {13201, "变性药水", "让动物变成另一种性别。", 32, 0xB080E0FF, 7703},
        {13202, "高级变性药水", "怀孕的动物也能变性。", 32, 0x8050C0FF, 7704},
        {13401, "结扎剪", "让动物不再繁殖。", 34, 0x909098FF, 7705},
        {13402, "解扎药", "让结扎的动物恢复繁殖。", 34, 0x60C090FF, 7706},
        {13501, "生育药水", "让母的动物恢复生育。", 35, 0xF0A060FF, 7707},
        {13502, "高级生育药水", "让公的动物恢复生育。", 35, 0xE07030FF, 7708},
        {11140, "繁育礼包", "打开能得到生育药水或结扎剪。", 36, 0xE8A0C0FF, 7710},
        {4006, "草叉", "翻晒牧草的好帮手。", 61, 0xB09070FF},
        {4007, "剪刀", "剪羊毛用的大剪刀。", 62, 0xC0C8D0FF},
        {4008, "毛刷", "把动物刷得干干净净。", 63, 0xD89060FF},
        {4009, "喷壶", "给牧草浇浇水。", 64, 0x50B8A8FF},
        {4010, "拖拉机", "牧场里最气派的大家伙。", 65, 0xD84838FF},
        {13101, "配种医生", "繁殖时提高第二种结果的机会。", 66, 0xF07098FF},
        // The store's tools of every kind it handles (the weather cards' and the
        // cleaning tool's derived ids would be other pictures': these have their own).
        {4011, "护院犬铃", "让牧羊犬守在牧场门口。", 10, 0x70A0E0FF},
        {4013, "小脚印", "在好友的牧场留下一串脚印。", 20, 0xA07850FF},
        {15501, "晴天卡", "让牧场放晴。", 29, 0xF8C838FF, 7711},
        {15504, "彩虹卡", "给好友的牧场挂上彩虹。", 29, 0xE070C0FF, 7712},
        {13301, "清洁工具", "清除还没消失的脚印。", 38, 0x70B0E0FF, 7709},
        {4014, "隐身斗篷", "披上它去好友家不被发现。", 50, 0x6050A0FF},
        {4015, "兑换券", "用金币换牧场币。", 51, 0xE0B040FF, 0, 1000, 10},
        // The weather panel's cube.
        {11191, "天气魔方", "把牧场的天气变回晴天。", 28, 0x60A0E8FF, 7714},
    };
    return list;
}

// addModels does not read this table but repeats the model, mesh and skin numbers of the ranch,
// such as 9101, 6001 and 7001 for the ground. A number changed here has to be changed there too.
const std::vector<Decoration>& decorations() {
    static const std::vector<Decoration> list = {
        {kRanchScene, "青青牧场", 21, 9001, 0, 0, 7601},
        {kWoodTotem, "木图腾", 22, 9002, 6007, 7007, 7602, 30},
        {kGoldTotem, "金图腾", 22, 9003, 6008, 7008, 7603},
        {kSunnyWeather, "晴天", 23, 0, 0, 0, 7604, 0, 1},
        {11302, "多云", 23, 0, 0, 0, 7605},
        // The medals (the medal dialog's pictures).
        {11401, "养殖新手", 24, 0, 0, 0, 7611},
        {11402, "勤劳牧场主", 24, 0, 0, 0, 7612},
        {11403, "繁殖达人", 24, 0, 0, 0, 7613},
        {11404, "图鉴收藏家", 24, 0, 0, 0, 7614},
        {11405, "热心邻居", 24, 0, 0, 0, 7615},
        {11406, "比赛冠军", 24, 0, 0, 0, 7616},
        {11407, "丰收能手", 24, 0, 0, 0, 7617},
        {11408, "幸运之星", 24, 0, 0, 0, 7618},
        {11409, "百日牧场", 24, 0, 0, 0, 7619},
        {0, "草地", 0, 9101, 6001, 7001, 0},
        {0, "远山", 0, 9102, 6002, 7002, 0},
        {0, "篱笆", 0, 9103, 6003, 7003, 0},
        {0, "树林", 0, 9104, 6004, 7004, 0},
        {0, "谷仓", 0, 9105, 6005, 7005, 0},
        {0, "饲料槽", 0, 9106, 6006, 7006, 0},
        {0, "草垛", 0, 9107, 6009, 7009, 0},
    };
    return list;
}

// addModels writes one modelconfig.xml entry for each of these, in this order. The ids must be
// among the models it defines; the totems are not listed.
std::vector<int> ranchSceneModels() { return {9101, 9102, 9103, 9104, 9105, 9106, 9107}; }

} // namespace demobundle
