#pragma once

namespace GEngine {

// What the photo and weather settings report; do-nothing defaults.
class SetInfoDelegate {
public:
    virtual ~SetInfoDelegate() = default;
    virtual void didSetPhotoObj() {}
    virtual void didSetWeatherObj() {}
    virtual void didCubeWeather() {}
};

} // namespace GEngine
