#include "platform/services/Vibration.h"

#include "platform/environment/Environment.h"

namespace brasvel {

void DeviceVibration::Vibrate(int milliseconds) {
    if (milliseconds > 0) environment::Vibrate(milliseconds);
}

}  // namespace brasvel
