#pragma once

#include <cstdint>

namespace quelvar {

class Canvas;

// The state's values as the main window is created, before the controls'
// positions are read into it.
constexpr std::int32_t kStartScale = 40;    // pixels per second per velocity unit
constexpr std::int32_t kStartRadius = 15;   // pixels, both balls
constexpr double kStartX1 = 160.0;          // pixels
constexpr double kStartX2 = 400.0;          // pixels
constexpr double kStartRestitution = 1.0;

// The whole simulation: two balls on a track between walls at x = 40 and
// x = 560 (pixels of the 620 x 200 frame, x to the right). Plain data; the
// operations below are the only things that change it. The main window owns
// exactly one.
struct SimState {
  Canvas* frame = nullptr;  // picture being drawn; set only during one frame
  double dt = 0.0;          // seconds per step; 0 until StartRun
  double e = kStartRestitution;     // coefficient of restitution, 0..1
  std::int32_t px1 = 0, px2 = 0;    // x1, x2 rounded half-to-even: drawn centres
  std::int32_t r1 = kStartRadius, r2 = kStartRadius;  // ball radii, pixels
  std::int32_t tip1 = 0, tip2 = 0;  // x of each velocity arrow's tip, pixels
  std::int32_t dir = 0;             // sign of the velocity being drawn: -1, 0, 1
  double x1 = kStartX1, x2 = kStartX2;  // centres of ball 1 (red) and 2 (blue), pixels
  double v1 = 0.0, v2 = 0.0;        // velocities, pixels per second, + to the right
  double v1Before = 0.0;            // v1 saved at the last impact
  std::int32_t m1 = 1, m2 = 1;      // masses, 1..5
  std::int32_t hit = 0;             // 1 from an impact until the next wall contact
  std::int32_t scale = kStartScale;  // pixels per second per velocity unit
};

constexpr double kLeftWall = 40.0;    // pixels
constexpr double kRightWall = 560.0;  // pixels
constexpr double kRunTimeStep = 0.033334;  // seconds, set by StartRun

// Ranges of the controls that set the state: velocity track bars in whole
// units, mass track bars, and the restitution combo box's item texts, whose
// index times 0.25 is e.
constexpr std::int32_t kMinVelocity = -6, kMaxVelocity = 6;
constexpr std::int32_t kMinMass = 1, kMaxMass = 5;
constexpr const char* kRestitutionItems[] = {"0", "0.25", "0.5", "0.75", "1"};
constexpr std::int32_t kRestitutionItemCount = 5;

// The state as the main window is created: the start values above, with the
// velocities and masses of the four track bars' positions.
void InitState(SimState& s, std::int32_t posV1, std::int32_t posV2,
               std::int32_t posM1, std::int32_t posM2);
// The state after the Restart command: the balls back at their start places,
// at rest until StartRun, with the track bars' velocities and masses. Ball
// 1's radius follows its mass as in SetMass1; r2 keeps its value, which
// already matches m2. e is left as it is: the restitution control sets it.
void RestartState(SimState& s, std::int32_t posV1, std::int32_t posV2,
                  std::int32_t posM1, std::int32_t posM2);

void SetVelocity1(SimState& s, std::int32_t pos);  // v1 = pos * scale
void SetVelocity2(SimState& s, std::int32_t pos);  // v2 = pos * scale
void SetMass1(SimState& s, std::int32_t pos);      // m1 = pos, r1 = 3 * pos + 12
void SetMass2(SimState& s, std::int32_t pos);      // m2 = pos, r2 = 3 * pos + 12
// index 0..4 (kRestitutionItems) selects e = 0, 0.25, 0.5, 0.75, 1; any other index (an edit text
// that selects no item) leaves e unchanged.
void SetRestitution(SimState& s, std::int32_t index);
void StartRun(SimState& s);  // dt = kRunTimeStep

// One time step: MoveBalls, ReflectAtWalls, ApplyImpact. Positions are never
// corrected; only velocities change at walls and impacts.
void Step(SimState& s);

// The three phases of Step, in its order.
void MoveBalls(SimState& s);       // x += v * dt; px = rounded x
void ReflectAtWalls(SimState& s);  // ball 1 then ball 2: negate v, clear hit
void ApplyImpact(SimState& s);     // when touching and not latched

// The conditions that ReflectAtWalls and ApplyImpact test, for code that
// follows a run and must see what the step saw. A ball of centre `x` and
// radius `r` (pixels) touches a wall when its rim reaches the right wall or
// no longer clears the left one.
bool TouchesWall(double x, std::int32_t r);
// The balls touch when the sum of their radii reaches the distance of
// their centres.
bool BallsTouch(const SimState& s);

}  // namespace quelvar
