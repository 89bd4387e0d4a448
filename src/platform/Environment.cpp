#include "platform/Environment.h"

#include "platform/ComponentClass.h"

namespace dl {

void Sky::Describe(ClassBuilder<Sky>& c) {
    c.Field("color", &Sky::color)
        .Field("fogStart", &Sky::fogStart)
        .Field("fogEnd", &Sky::fogEnd);
}

void BlobShadow::Describe(ClassBuilder<BlobShadow>& c) {
    c.Field("radius", &BlobShadow::radius).Field("darkness", &BlobShadow::darkness);
}

}  // namespace dl
