#pragma once
#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

// The store's item requests' replies: the toasts and reward animations of a use,
// a sale, a box, a hatch and the exchange, and the store's panel refreshed where
// it shows the goods. It keeps the own ranch's counts of animals by sex taken
// when a hatch was sent.
class StoreGoodsActionDelegate : public GoodsActionDelegate {
public:
    StoreGoodsActionDelegate(unsigned males = 0, unsigned females = 0) : m_nMales(males), m_nFemales(females) {}
    void didUserProperty(unsigned int objId, int enable, e_package_act kind) override;
    void didCubeWeather() override;
    void didSetWeatherObj() override;
    void didThrowTrack() override;
    void didSaleObj(unsigned int gold, unsigned int num, unsigned int objId, e_package_act kind) override;
    void didUseDrawBox(unsigned int exp, unsigned int gold, const char* text) override;
    void didHatchAnimal(const char* text, int num, int exp) override;
    void didGoldExchange(const char* text) override;

    unsigned getMales() const { return m_nMales; }
    unsigned getFemales() const { return m_nFemales; }

private:
    unsigned m_nMales;
    unsigned m_nFemales;
};

} // namespace GEngine
