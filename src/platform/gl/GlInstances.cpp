/*
 * Collects instances and their bone matrices, then uploads them so that each group's instances lie
 * side by side and can be drawn in one call. The order is Clear, Add for each instance, Upload,
 * then Bind with a draw's first instance, and BindBones. Upload appends to draws_, so a Clear must
 * come between two uploads.
 */
#include "platform/gl/GlInstances.h"

#include <algorithm>
#include <map>
#include <utility>

namespace dl {
namespace {

static_assert(sizeof(GlInstance) == (16 + 9 + 3 + 2) * 4, "GlInstance is read tightly packed");
static_assert(offsetof(GlInstance, firstBone) == offsetof(GlInstance, layer) + sizeof(GLint),
              "layer and firstBone are read as one ivec2");
static_assert(GlInstances::BONE_ROW % 4 == 0, "a bone's four texels share a row");

// Folding `first` into the pointer starts a draw at its group's instances without a base instance:
// first = 10 is byte 1200.
const void* InstanceField(std::size_t first, std::size_t offset) {
    return reinterpret_cast<const void*>(first * sizeof(GlInstance) + offset);
}

void InstanceFloats(GLuint location, GLint components, std::size_t first, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          InstanceField(first, offset));
    glVertexAttribDivisor(location, 1);
}

}  // namespace

GlInstances::GlInstances() {
    glGenBuffers(1, &buffer_);
    glGenTextures(1, &boneTexture_);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // One level, and float texels are not filtered: nearest keeps it complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, BONE_ROW, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
    boneRows_ = 1;
}

GlInstances::~GlInstances() {
    glDeleteBuffers(1, &buffer_);
    glDeleteTextures(1, &boneTexture_);
}

void GlInstances::Clear() {
    added_.clear();
    bones_.clear();
    draws_.clear();
}

void GlInstances::Add(const GlDrawGroup& group, GlInstance instance,
                      std::span<const glm::mat4> bones) {
    // Counted in texels, four to a matrix (one per column): after two matrices the next set starts
    // at 8. -1 marks an instance without bones, whatever the caller had set.
    instance.firstBone = bones.empty() ? -1 : static_cast<GLint>(bones_.size() * 4);
    bones_.insert(bones_.end(), bones.begin(), bones.end());
    added_.push_back({group, instance});
}

void GlInstances::Upload() {
    // Draws in the order of each group's first renderer, so the scene's
    // order decides between groups too.
    std::map<GlDrawGroup, std::size_t> index;
    groupOf_.clear();
    for (const Added& a : added_) {
        auto [it, added] = index.try_emplace(a.group, draws_.size());
        if (added) draws_.push_back({a.group, 0, 0});
        ++draws_[it->second].count;
        groupOf_.push_back(it->second);
    }
    // Counts turn into start positions and go back to 0, to serve as write cursors below. Groups
    // added as A, B, A have counts 2 and 1, so A starts at 0 and B at 2; the fill stores the
    // first, third and second instance and restores the counts. Order within a group is kept.
    std::size_t first = 0;
    for (Draw& draw : draws_) {
        draw.first = first;
        first += std::exchange(draw.count, 0);
    }
    ordered_.resize(added_.size());
    for (std::size_t i = 0; i < added_.size(); ++i) {
        Draw& draw = draws_[groupOf_[i]];
        ordered_[draw.first + draw.count++] = added_[i].instance;
    }
    if (!ordered_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(ordered_.size() * sizeof(GlInstance)),
                     ordered_.data(), GL_STREAM_DRAW);
    }
    if (bones_.empty()) return;
    const auto texels = static_cast<int>(bones_.size() * 4);
    const int rows = (texels + BONE_ROW - 1) / BONE_ROW;
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // Growing at least doubles the rows, so reallocation stays rare: 2 rows needing 3 become 4. It
    // drops the old texels, which is fine as all bones are uploaded below.
    if (rows > boneRows_) {
        boneRows_ = std::max(rows, 2 * boneRows_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, BONE_ROW, boneRows_, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Full rows go first, then the partial one, as a single rectangle would read past the end of
    // bones_. With rows of 8 texels, 5 bones are 20 texels: two full rows and 4 over.
    const int full = texels / BONE_ROW;
    const float* data = &bones_.front()[0][0];
    if (full > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, BONE_ROW, full, GL_RGBA, GL_FLOAT, data);
    }
    if (const int rest = texels - full * BONE_ROW; rest > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, full, rest, 1, GL_RGBA, GL_FLOAT,
                        data + static_cast<std::size_t>(full) * BONE_ROW * 4);
    }
}

// The pointers go into the vertex array bound at the time, so the caller binds the mesh's first.
void GlInstances::Bind(std::size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A matrix attribute takes one location per column: 4 to 7 for the model, 8 to 10 for the
    // normal matrix.
    for (GLuint column = 0; column < 4; ++column) {
        InstanceFloats(4 + column, 4, first,
                       offsetof(GlInstance, model) + column * sizeof(glm::vec4));
    }
    for (GLuint column = 0; column < 3; ++column) {
        InstanceFloats(8 + column, 3, first,
                       offsetof(GlInstance, normalMatrix) + column * sizeof(glm::vec3));
    }
    InstanceFloats(11, 3, first, offsetof(GlInstance, color));
    glEnableVertexAttribArray(12);
    glVertexAttribIPointer(12, 2, GL_INT, sizeof(GlInstance),
                           InstanceField(first, offsetof(GlInstance, layer)));
    glVertexAttribDivisor(12, 1);
}

void GlInstances::BindBones() const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // Unit 0 is made active again so that later texture binds do not replace the bones on unit 1.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace dl
