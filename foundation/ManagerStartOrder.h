#pragma once
// Start order on the "Managers" object. The gaps leave room for the managers later issues add.

namespace brivantix::ManagerStartOrder {

inline constexpr int EnergyOverTimeMNG = 100;
inline constexpr int Tienda = 200;
inline constexpr int PlayerMNG = 300;
inline constexpr int Data = 400;
// The competition store reads the world; the calendar drives the store and may rebuild itself on load.
inline constexpr int Ranking = 450;
inline constexpr int Calendario = 500;
inline constexpr int OtherManagers = 600;
inline constexpr int FirstPlayTime = 900;
// The new-career screen lays out the world's continents and teams.
inline constexpr int ConfigPlayer_GUI = 900;

}  // namespace brivantix::ManagerStartOrder
