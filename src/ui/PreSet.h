#pragma once

#include "engine/core/Component.h"

/// Base of components that collect references to their parts in one set-up step, run when
/// the component is created and again from authoring tools.
class PreSet : public engine::Component {
public:
    /// Collects the references; `editor` collects again even where a reference is set.
    virtual void SetUp(bool editor);

    /// Authoring tool: SetUp(true) on every PreSet under `obj` (inactive ones included), or in
    /// every loaded scene when `obj` is null. Nothing calls it at run time.
    static void SetUpS(engine::SceneObject* obj);

protected:
    void OnCreate() override;
};
