#pragma once
// The doors into the shop that lower screens open: the menu shell's tab switch to the shop and the
// shop screen's lifestyle tab. Both classes sit above the career, so the career's widgets find them
// by the role they play and never name them.

#include "platform/core/Component.h"

// The menu shell's tab switch to the shop.
class StoreMenuView : public platform::Component {
 public:
  virtual void OnStoreClick() = 0;
};

// The shop screen's page of luxury goods.
class LifestyleStoreView : public platform::Component {
 public:
  virtual void OnLifestyleClick() = 0;
};
