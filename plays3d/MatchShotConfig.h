#pragma once
// The match's shot settings as a play's ball reads them. The match lives above the plays, so its
// manager on "Managers" offers them through this; a scene without a match keeps the defaults,
// which are the match's own.

struct MatchShotMultipliers {
  float shoot = 0.25f;
  float altura = 1.5f;
  float z = 20.0f;
};

class MatchShotConfig {
 public:
  virtual MatchShotMultipliers ShotMultipliers() const = 0;

 protected:
  MatchShotConfig() = default;
  ~MatchShotConfig() = default;
  MatchShotConfig(const MatchShotConfig&) = default;
  MatchShotConfig& operator=(const MatchShotConfig&) = default;
};
