// On the camera: picks the orthographic size for the screen's shape (5:4, 4:3, 16:10, 16:9)
// every frame, so a turn or resize of the screen takes effect on the next frame. Narrower
// screens (portrait) keep the scene's size; the camera's minimum visible width keeps the level
// whole there.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClassTable.h"
#include "stage/AspectBand.h"

namespace brasvel {

class CameraSizeManager : public Behaviour {
  public:
    float Camera5x4_value = 5;
    float Camera4x3_value = 5;
    float Camera16x10_value = 5;
    float Camera16x9_value = 5;

    static void Describe(ClassTable<CameraSizeManager>& t) {
        t.Field<&CameraSizeManager::Camera5x4_value>()
            .Field<&CameraSizeManager::Camera4x3_value>()
            .Field<&CameraSizeManager::Camera16x10_value>()
            .Field<&CameraSizeManager::Camera16x9_value>();
    }

    // The bounds of the camera's bands (not the exact ratios: 1.24 takes in screens a little
    // narrower than 5:4, 1.6777778 counts 1.7 as 16:9).
    static constexpr AspectBounds kBounds{1.24f, 1.33f, 1.599f, 1.6777778f};

    void OnFirstFrame() override;
    void OnFrame() override { SetCameraSize(); }
    // The orthographic size this manager gives a screen of that size; 0 for a shape outside
    // its bands (the camera keeps the scene's size there).
    float SizeFor(int screenWidth, int screenHeight) const;

  private:
    void SetCameraSize();

    Ref<Camera> _camera;
};

}  // namespace brasvel
