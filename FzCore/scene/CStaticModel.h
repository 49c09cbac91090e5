#pragma once
#include "FzCore/scene/IModel.h"

namespace GEngine {

// A model without actions: draws its mesh's buffer in whatever frame state it holds.
class CStaticModel : public IModel {
public:
    explicit CStaticModel(ISceneManager* manager) : IModel(manager) {}

    void DrawModel(float timeStep, unsigned flags, void* data) override;
    IModel* Copy() const override;
    using IModel::Copy;
};

} // namespace GEngine
