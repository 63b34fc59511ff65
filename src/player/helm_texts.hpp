#pragma once
// Every text the player's boat shows at sea, in the game's five languages
// (0 English, 1 Russian, 2 Portuguese, 3 French, 4 Italian).
#include <string_view>

namespace tf::helm {

enum class Text {
    BlowBallast,
    PeriscopeDepth,
    Depth10,
    Depth15,
    Depth20,
    Depth25,
    Depth30,
    Depth35,
    VeryShallow,
    LeftQuestArea,
    Paused,
    Resume,
    RudderCaption,
    SpeedCaption,
    BatteryCaption,
    DepthCaption,
    FullAhead,
    HalfAhead,
    SlowAhead,
    TelegraphStop,
    HalfAstern,
    FullAstern,
    ButtonSurface,
    ButtonPeriscope,
    ViewOutside,
    ViewTower,
    ViewPeriscope,
    ViewFollow,
    Binoculars,
    Headquarters,
    Midships,
    DiveDeeper,        // beside the key that dives one step deeper
    DiveShallower,     // beside the key that rises one step
    MetresShort,       // the unit on the depth buttons and the depth dial
    SpeedUnit,         // the unit of the speed dial: scene metres a second
    MenuButton,        // the way back to the main menu
    TowerUnderWater,   // the tower view refused: the deck is under water
    MissionGoalStart,  // the mission panel: the tonnage still to sink goes between these two
    MissionGoalEnd,
    NoMission,      // the mission panel without a mission
    ReturnToPort,   // its button
    MissionButton,  // the button that opens it
    // Torpedoes and mines.
    DiveForTorpedo,
    TooDeepForShot,
    FirstTorpedo,
    SecondTorpedo,
    TubesEmpty,
    DiveForMines,
    TooDeepForMines,
    ButtonTorpedo,  // the fire button's caption
    ButtonMine,     // the mine button's caption
    TubeReady,      // a tube's state beside its number: loaded
    HatchReady,     // the mine hatch open for the next mine
    // The guns.
    NoBullets,
    DeckAwash,  // the gun views refused: the deck is under water
    ButtonDeckGun,
    ButtonMachineGun,
    GunFire,
    ShellsLabel,
    CartridgesLabel,
    GunLoading,  // the loading bar's caption while it grows
    GunLoaded,
    GunNoShells,
    TrainHint,  // how the gun is trained: drag or arrow keys
    // Damage and loss.
    HullBadlyDamaged,
    HitTheGround,
    SubmarineDestroyed,
    HealthHull,  // the health bars' captions
    HealthMotor,
    HealthGun,
};

// The text in language `lng`; an index outside 0..4 reads as English.
std::string_view text(Text key, int lng);
// The same in the language the career has chosen.
std::string_view text(Text key);

}  // namespace tf::helm
