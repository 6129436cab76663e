// What progress bars do alike on every back end: the step message.
#include "platform/progress_ctrl.h"

#include <utility>

const MessageMapEntry<CProgressCtrl> CProgressCtrl::kMessageMap[] = {
    {PBM_STEPIT, 0, &CProgressCtrl::OnStepIt},
};

bool CProgressCtrl::OnMessage(UINT message, UINT id) {
  return RouteThroughMap(kMessageMap, *this, message, id) || CWnd::OnMessage(message, id);
}

int CProgressCtrl::SetStep(int step) { return std::exchange(step_, step); }
