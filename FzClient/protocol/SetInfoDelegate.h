#pragma once

namespace GEngine {

// Told when the avatar (or, for the goods requests, the weather) was set; on the
// HTTP worker, under the game lock.
class SetInfoDelegate {
public:
    virtual ~SetInfoDelegate() = default;
    virtual void didSetPhotoObj() {}
    virtual void didSetWeatherObj() {}
    virtual void didCubeWeather() {}
};

} // namespace GEngine
