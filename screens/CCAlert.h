// The game's modal dialog: a panel that slides up from the bottom with a
// message and one or two buttons, swallows every touch while shown and tells
// its delegate which button was pressed. The caller's identifier is the
// alert's tag (and user value); the delegate dispatches on it.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "screens/Tags.h"

class CCAlert;

class CCAlertDelegate {
  public:
    virtual void onAlertOk(CCAlert* /*alert*/) {}
    virtual void onAlertCancel(CCAlert* /*alert*/) {}

  protected:
    ~CCAlertDelegate() = default;
};

// The buttons of each type, tagged with their answer (tags::AlertButtons).
enum AlertType : int {
    AlertYesNo = 0,  // confirm "btn_v.png" (kOkTag), cancel "btn_x.png" (kCancelTag)
    AlertOk = 1,     // one OK button "btn_down.png" (kOkTag)
};

enum class AlertTextAlign { Left, Center, Right };

// Its child kButtonGroupTag comes from tags::Alert, the answers from
// tags::AlertButtons (screens/Tags.h).
class CCAlert : public engine::Layer, public CCAlertDelegate, public tags::Alert {
  public:
    // A new alert without a parent; the caller adds it to its own layer.
    static engine::RefPtr<CCAlert> create(const std::string& message, int tag,
                                          CCAlertDelegate* delegate, AlertType type,
                                          AlertTextAlign align);

    const char* className() const override { return "CCAlert"; }

    // Handler of every button of the alert; `sender` is the pressed item.
    void alertFunc(engine::Node* sender);

    void onEnter() override;
    void onExit() override;

    int alertType = AlertYesNo;
    CCAlertDelegate* delegate = nullptr;
    std::string message;
    engine::RefPtr<engine::TouchListener> touchListener;

  protected:
    ~CCAlert() override = default;
};
