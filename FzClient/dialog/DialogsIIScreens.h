#pragma once

namespace GEngine {

// Registers the breed-error (30), energy (45), gift (39), sell-all (27), VIP (34),
// advert (37), leave-game (43) and payment-switch (44) dialogs by view id, all
// hidden (ScreenRegistry). The client runs it when it starts
// (installClientScreens).
void registerDialogsIIScreens();

} // namespace GEngine
