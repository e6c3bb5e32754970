// The real controller path, not the headless one: SDL's virtual joysticks, under SDL's dummy
// video driver, are opened by the platform as game controllers, and their buttons, stick and
// rumble reach the game's input through the engine, as a pad plugged into the desktop does.
#include "engine/dll3impact.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Vendor and product ids that no real pad carries, so that SDL's database has no mapping.
constexpr Uint16 UnknownVendor = 0x7e57, UnknownProduct = 0x0b01;

int Rumbles = 0;

int CountRumble(void*, Uint16 low, Uint16 high) {
    if (low > 0 && high > 0) {
        ++Rumbles;
    }
    return 0;
}

SDL_VirtualJoystickDesc PadDesc(Uint16 type, const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = type;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = UnknownVendor;
    desc.product_id = UnknownProduct;
    desc.name = name;
    desc.Rumble = CountRumble;
    return desc;
}

// A virtual joystick, attached for the test's length.
class VirtualJoystick {
  public:
    explicit VirtualJoystick(const SDL_VirtualJoystickDesc& desc) {
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        instance_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualJoystick() { Detach(); }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    int Instance() const { return instance_; }
    SDL_JoystickGUID Guid() const { return SDL_JoystickGetGUID(joystick_); }
    void SetButton(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Detach() {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            for (int index = 0; index < SDL_NumJoysticks(); ++index) {
                if (SDL_JoystickGetDeviceInstanceID(index) == instance_) {
                    SDL_JoystickDetachVirtual(index);
                }
            }
            joystick_ = nullptr;
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    int instance_ = -1;
};

// SDL's name for a virtual joystick, found before SDL's controllers start for the game.
std::string GuidOf(const SDL_VirtualJoystickDesc& desc) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    char guid[33] = {};
    {
        const VirtualJoystick probe(desc);
        SDL_JoystickGetGUIDString(probe.Guid(), guid, sizeof guid);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return guid;
}

// The messages the desktop's events gave, as the game's message pump takes them.
std::vector<platform::Message> Pump() {
    std::vector<platform::Message> taken;
    platform::Message message{};
    while (platform::PeekMessage(message)) {
        taken.push_back(message);
    }
    return taken;
}

void NextFrame() {
    i3ImpactRunEnd();
    Pump();
    i3ImpactRunBegin();
}

class VirtualPad : public ::testing::Test {
  protected:
    // A joystick that SDL's database does not know, and the player's mapping for it, with A and
    // B crossed, in SDL_GAMECONTROLLERCONFIG before the platform starts SDL's controllers (SDL
    // reads it as its joystick layer starts).
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver gives no window the keyboard focus, without which SDL holds back a
        // controller's presses.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const SDL_VirtualJoystickDesc unmapped = PadDesc(SDL_JOYSTICK_TYPE_UNKNOWN, "Brello plain");
        const std::string mapping = GuidOf(unmapped) +
                                    ",Brello player's pad,a:b1,b:b0,leftx:a0,lefty:a1,"
                                    "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,start:b6,back:b4";
        setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
        platform::UseHeadless(false);
        Window = platform::CreateGameWindow("Game", "Brellomantikor", 0, 0, 800, 600);
        Unmapped = new VirtualJoystick(unmapped);
    }
    static void TearDownTestSuite() {
        delete Unmapped;
        platform::DestroyGameWindow(Window);
    }

    void SetUp() override {
        ASSERT_TRUE(Unmapped->Attached()) << SDL_GetError();
        ASSERT_EQ(i3ImpactOpen(Window, 0), 1);
        i3ImpactInitEnd();
        Pump();
        i3ImpactRunBegin();
        Rumbles = 0;
    }
    void TearDown() override {
        i3ImpactRunEnd();
        i3ImpactClose();
    }

    static inline VirtualJoystick* Unmapped = nullptr;
    static inline platform::WindowHandle Window = 0;
};

TEST_F(VirtualPad, AJoystickMappedBySdlGameControllerConfigIsAController) {
    EXPECT_GE(platform::ControllerCount(), 1);
    Unmapped->SetButton(0, true); // B in the player's mapping
    Unmapped->SetButton(1, true); // A
    NextFrame();
    EXPECT_NE(iPadButtonDown(pad::A), 0);
    EXPECT_NE(iPadButtonClick(pad::B), 0);
    Unmapped->SetButton(0, false);
    Unmapped->SetButton(1, false);
    NextFrame();
    EXPECT_EQ(iPadButtonDown(pad::A), 0);
}

TEST_F(VirtualPad, APadPluggedInWhilePlayingReachesTheGameAndGoesWithoutHarm) {
    const int before = platform::ControllerCount();
    VirtualJoystick plugged(PadDesc(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Brello virtual pad"));
    ASSERT_TRUE(plugged.Attached()) << SDL_GetError();
    NextFrame();
    EXPECT_EQ(platform::ControllerCount(), before + 1) << "seen as a game controller";

    plugged.SetButton(SDL_CONTROLLER_BUTTON_A, true);
    plugged.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    plugged.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
    NextFrame();
    EXPECT_NE(iPadButtonClick(pad::A), 0);
    EXPECT_EQ(iPadButtonClick(pad::A), 0) << "a press is taken once";
    EXPECT_NE(iPadButtonDown(pad::Left), 0);
    EXPECT_NEAR(iPadStick().x, -0.5, 0.001);
    EXPECT_EQ(iPadStick().y, 0);

    iPadRumble(0.8f, 100);
    EXPECT_EQ(Rumbles, 2) << "both motors of each virtual pad";

    plugged.Detach();
    std::vector<int> removed;
    for (const platform::Message& message : Pump()) {
        if (message.kind == platform::MessageKind::ControllerRemoved) {
            removed.push_back(message.wParam);
        }
    }
    EXPECT_EQ(removed, std::vector<int>{plugged.Instance()});
    i3ImpactRunEnd();
    i3ImpactRunBegin();
    EXPECT_EQ(platform::ControllerCount(), before);
    EXPECT_EQ(iPadButtonDown(pad::Left), 0) << "what the unplugged pad held is let go";
    EXPECT_EQ(iPadStick().x, 0);
}

} // namespace
