#include "platform/nav/NavGeometryMark.h"

#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(NavGeometryMark, Component)
void NavGeometryMark::Describe(Describer<NavGeometryMark>& d) {
    d.Field("area", &NavGeometryMark::area);
    d.Field("center", &NavGeometryMark::center);
    d.Field("size", &NavGeometryMark::size);
}

void NavGeometryMark::AppendTo(NavGeometry& geometry) const {
    const Transform& t = transform();
    geometry.AddBox(t.TransformPoint(center), 0.5f * size * t.lossyScale(), area, t.rotation());
}

} // namespace platform
