/*
 * Turns ImGui's draw lists into indexed GL draws with one small shader program. Create builds the
 * program and leaves the font texture and a backend flag in the context's IO, which Detach takes
 * back. Draw works in two passes: it copies the lists back to back into shared buffers, then walks
 * their commands in the same order, with running offsets that tell where each list begins. An
 * ImTextureID holds a GL texture name, read back by TextureName.
 */
#include "platform/gl/GlImGui.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

namespace dl {
namespace {

constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Text and solid shapes share this shader: ImGui points the UVs of a filled shape at a white texel
// of the atlas, so the product is the vertex colour alone.
constexpr const char* UI_FRAGMENT = R"(
uniform sampler2D uTexture;

in vec2 vUv;
in vec4 vColor;

out vec4 fragColor;

void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// ImDrawIdx is fixed when ImGui is compiled, so the GL type follows its size.
constexpr GLenum INDEX_TYPE = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The vertex attributes read the bound vertex buffer from `first` on, which
// the indices of a command count from.
void PointAttributes(std::size_t first) {
    // With ImGui's default 20-byte vertex, first = 100 gives a base of 2000, and colours are read
    // from byte 2016 on.
    const std::size_t base = first * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          ByteOffset(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          ByteOffset(base + offsetof(ImDrawVert, uv)));
    // Normalized, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          ByteOffset(base + offsetof(ImDrawVert, col)));
}

GLuint TextureName(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(id));
}

}  // namespace

Result<std::unique_ptr<GlImGui>> GlImGui::Create() {
    auto program = GlProgram::Build("imgui", UI_VERTEX, UI_FRAGMENT);
    if (!program) return program.error();
    // The constructor is private, out of make_unique's reach. From here the object owns the GL
    // names, so the error return below frees them through the destructor.
    std::unique_ptr<GlImGui> ui(new GlImGui(std::move(program.value())));

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0) return Error{"the UI's font atlas did not build"};
    glGenTextures(1, &ui->font_);
    glBindTexture(GL_TEXTURE_2D, ui->font_);
    // GL's default minifying filter wants mipmaps; with the single level uploaded here the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(ui->font_)));
    io.Fonts->ClearTexData();
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return ui;
}

GlImGui::GlImGui(GlProgram program) : program_(std::move(program)) {
    projection_ = program_.Uniform("uProjection");
    // glUniform1i writes to the program in use. The value stays with the program, so Draw need not
    // set the sampler again.
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glGenBuffers(1, &indices_);
    // The vertex array records this index buffer binding, so Draw gets it back by binding the
    // array. The GL_ARRAY_BUFFER binding is not recorded, only the buffer each attribute pointer
    // was set from, so Draw binds that one itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    for (GLuint location : {0u, 1u, 2u}) glEnableVertexAttribArray(location);
    PointAttributes(0);
    glBindVertexArray(0);
}

GlImGui::~GlImGui() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (font_) glDeleteTextures(1, &font_);
}

void GlImGui::Detach() {
    ImGuiIO& io = ImGui::GetIO();
    // Cleared only while the atlas still names this object's texture; an id set since by someone
    // else stays.
    if (TextureName(io.Fonts->TexID) == font_) io.Fonts->SetTexID(nullptr);
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
}

void GlImGui::Draw(const ImDrawData& data) {
    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    const int width = static_cast<int>(data.DisplaySize.x * scale.x);
    const int height = static_cast<int>(data.DisplaySize.y * scale.y);
    // Leaves before any GL call, so an empty frame or a window of no size changes no state.
    if (!data.Valid || width <= 0 || height <= 0 || data.TotalIdxCount <= 0) return;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Room for all lists at once; the loop below fills it piece by piece. Passing null gives the
    // buffer new storage, so the upload need not wait for draws still reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.TotalVtxCount * sizeof(ImDrawVert)),
                 nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.TotalIdxCount * sizeof(ImDrawIdx)), nullptr,
                 GL_STREAM_DRAW);
    std::size_t vertexCount = 0, indexCount = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto listVertices = static_cast<std::size_t>(list.VtxBuffer.Size);
        const auto listIndices = static_cast<std::size_t>(list.IdxBuffer.Size);
        // Lists of 100 and 40 vertices land at vertices 0 and 100. Their indices are copied
        // unchanged and still count from their own list's start, which the draw loop makes up for.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexCount * sizeof(ImDrawVert)),
                        static_cast<GLsizeiptr>(listVertices * sizeof(ImDrawVert)),
                        list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER,
                        static_cast<GLintptr>(indexCount * sizeof(ImDrawIdx)),
                        static_cast<GLsizeiptr>(listIndices * sizeof(ImDrawIdx)),
                        list.IdxBuffer.Data);
        vertexCount += listVertices;
        indexCount += listIndices;
    }

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The separate alpha factors keep an opaque target opaque: alpha 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where SRC_ALPHA as source factor would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on the unit would override the nearest filtering set on the font
    // texture.
    glBindSampler(0, 0);
    glUseProgram(program_.id());
    // Display pixels from DisplayPos on, y down, onto clip space.
    const glm::mat4 projection = glm::ortho(origin.x, origin.x + data.DisplaySize.x,
                                            origin.y + data.DisplaySize.y, origin.y);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));

    // The vertex base and the texture in use, changed only for a command
    // that needs others.
    std::size_t pointedAt = 0;
    // The vertex array still holds the pointers of the last frame's final command; this makes them
    // agree with pointedAt. Binding texture 0 below does the same for `bound`.
    PointAttributes(0);
    GLuint bound = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    std::size_t firstVertex = 0, firstIndex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // The clip rectangle in framebuffer pixels; GL counts rows from
            // the bottom.
            const ImVec2 min((command.ClipRect.x - origin.x) * scale.x,
                             (command.ClipRect.y - origin.y) * scale.y);
            const ImVec2 max((command.ClipRect.z - origin.x) * scale.x,
                             (command.ClipRect.w - origin.y) * scale.y);
            // An inverted rectangle would give glScissor a negative size, which is a GL error.
            if (max.x <= min.x || max.y <= min.y || command.ElemCount == 0) continue;
            // In a framebuffer 600 high, a clip from y 100 to 150 becomes a scissor box with its
            // lower edge at 450 and a height of 50.
            glScissor(static_cast<GLint>(min.x),
                      static_cast<GLint>(static_cast<float>(height) - max.y),
                      static_cast<GLsizei>(max.x - min.x), static_cast<GLsizei>(max.y - min.y));
            // glDrawElements takes no base vertex, so the attribute pointers move instead. In a
            // list that starts at vertex 100, a command with VtxOffset 20 reads from vertex 120.
            const std::size_t base = firstVertex + command.VtxOffset;
            if (base != pointedAt) {
                PointAttributes(base);
                pointedAt = base;
            }
            const GLuint texture = TextureName(command.GetTexID());
            if (texture != bound) {
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
            }
            // The offset is in bytes: firstIndex 300 and IdxOffset 6 with 2-byte indices give 612.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), INDEX_TYPE,
                           ByteOffset((firstIndex + command.IdxOffset) * sizeof(ImDrawIdx)));
        }
        // Advances by the whole list, skipped commands included, to stay in step with the upload
        // loop.
        firstVertex += static_cast<std::size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<std::size_t>(list.IdxBuffer.Size);
    }
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded in
    // this vertex array.
    glBindVertexArray(0);
}

}  // namespace dl
