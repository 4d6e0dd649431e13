/*
 * Carries out the base renderer's batches, clipping levels and target switches as OpenGL calls.
 * clearScreen() starts from a known GL state, then submitBatch() picks a program, sends its
 * uniforms, binds the texture and draws from two shared buffers. The bound program, the texture on
 * unit 0 and the blend are cached to save calls, so code that changes them in GL must update the
 * cache or call resetState(). Textures, render targets and programs are made when first needed and
 * made anew when the context generation has changed.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLObjectGraveyard.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ScreenCaptureWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureBands.h"
#include "engine/render/UniformValues.h"

namespace engine {

namespace {
// These must match the locations GLProgram::compile() binds before linking.
constexpr GLuint kPositionAttrib = 0;
constexpr GLuint kColorAttrib = 1;
constexpr GLuint kTexCoordAttrib = 2;
// Each nested stencil clip owns one bit of the 8-bit stencil buffer.
constexpr int kStencilBits = 8;
}  // namespace

GLRenderer::GLRenderer(uint32_t screenFramebuffer) : _screenFramebuffer(screenFramebuffer) {
    if (!glLoaded()) {
        logError("renderer: no GL functions loaded; nothing will be drawn");
        return;
    }
    const GLFunctions& f = gl();
    // The vertex array stays bound from here on, so the attribute setup in submitBatch() is
    // recorded in it.
    if (f.desktopCore) {
        f.GenVertexArrays(1, &_vertexArray);
        f.BindVertexArray(_vertexArray);
    }
    f.GenBuffers(1, &_vertexBuffer);
    f.GenBuffers(1, &_indexBuffer);
    f.GenTextures(1, &_whiteTexture);
    f.BindTexture(GL_TEXTURE_2D, _whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with only one level the texture would count
    // as incomplete and not sample as white.
    f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ENGINE_GL_CHECK("creating the renderer");

    GLProgram* standard =
        GLProgramCache::getInstance().getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR);
    // compile() returns at once if the cache already built the program in this context. The
    // drawing methods check _ready and do nothing without it.
    _ready = standard && standard->compile();
    if (!_ready) logError("renderer: the standard sprite program does not build");
    resetState();
}

// With GL unloaded the names went with their context, so there is nothing to delete.
GLRenderer::~GLRenderer() {
    if (!glLoaded()) return;
    const GLFunctions& f = gl();
    f.DeleteBuffers(1, &_vertexBuffer);
    f.DeleteBuffers(1, &_indexBuffer);
    f.DeleteTextures(1, &_whiteTexture);
    if (_vertexArray && f.DeleteVertexArrays) f.DeleteVertexArrays(1, &_vertexArray);
}

uint64_t GLRenderer::getContextGeneration() const {
    return glContextGeneration();
}

// Brings GL and the cached state back into agreement. Without it, a cached name could match the
// one wanted while GL has something else bound, and the bind would be skipped.
void GLRenderer::resetState() {
    _boundProgram = 0;
    _boundTexture = 0;
    // No blend function has these factors, so the next batch is sure to set its own.
    _blend = {0xFFFFFFFFu, 0xFFFFFFFFu};
    if (!glLoaded()) return;
    const GLFunctions& f = gl();
    f.Disable(GL_DEPTH_TEST);
    f.Disable(GL_CULL_FACE);
    f.Disable(GL_SCISSOR_TEST);
    f.Disable(GL_STENCIL_TEST);
    f.Enable(GL_BLEND);
    f.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f.PixelStorei(GL_PACK_ALIGNMENT, 1);
}

void GLRenderer::setProjection(float width, float height) {
    // Orthographic: (0,0)-(width,height) onto clip space; column-major.
    std::fill(std::begin(_projection), std::end(_projection), 0.f);
    // For a width of 800, x = 0 maps to -1 and x = 800 to 800 * 2 / 800 - 1 = 1. A zero size gives
    // a scale of 0 instead of a division by zero.
    _projection[0] = width > 0.f ? 2.f / width : 0.f;
    _projection[5] = height > 0.f ? 2.f / height : 0.f;
    _projection[10] = -1.f;
    _projection[12] = -1.f;
    _projection[13] = -1.f;
    _projection[15] = 1.f;
    ++_projectionSerial;
}

void GLRenderer::clearScreen() {
    if (!_ready) return;
    // Deleting comes before resetState(): GL may hand out a freed name again, and a cached binding
    // of that name would then wrongly look current.
    GLObjectGraveyard::collect(glContextGeneration());
    const GLFunctions& f = gl();
    resetState();
    f.BindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    _currentTarget = nullptr;
    // applyRenderTarget() applies these levels again, so last frame's must not linger.
    _openLevels.clear();
    const Size fb = getFramebufferSize();
    const Rect& vp = getViewport();
    // One unclipped clear of the whole frame in the design area's colour: the rasterizer's fast
    // path, where a clear clipped to a box fills the box as any drawing would. The letterbox
    // bars, thin strips if any, are then cleared black on their own.
    // The stencil needs no clear here; each clipping level clears its own bit.
    const Color4F black{0.f, 0.f, 0.f, 1.f};
    const Color4F& c = getClearColor();
    f.Disable(GL_SCISSOR_TEST);
    f.ClearColor(c.r, c.g, c.b, c.a);
    f.Clear(GL_COLOR_BUFFER_BIT);
    // When the clear colour is opaque black the bars are already right.
    if (!(c == black)) {
        bool scissored = false;
        auto clearBar = [&](float x, float y, float w, float h) {
            if (w <= 0.f || h <= 0.f) return;
            if (!scissored) {
                f.Enable(GL_SCISSOR_TEST);
                f.ClearColor(black.r, black.g, black.b, black.a);
                scissored = true;
            }
            // Sizes round up so that a bar's last fraction of a pixel is cleared too.
            f.Scissor(static_cast<GLint>(x), static_cast<GLint>(y),
                      static_cast<GLsizei>(std::ceil(w)), static_cast<GLsizei>(std::ceil(h)));
            f.Clear(GL_COLOR_BUFFER_BIT);
        };
        // GL counts y from the bottom, so this is the lower bar. The lower and upper bars span the
        // full width, the side bars only the viewport's height. A 1440x1080 viewport at x = 240 in
        // a 1920x1080 frame gives side bars at 0 to 240 and 1680 to 1920; the other two have no
        // height and are skipped.
        clearBar(0.f, 0.f, fb.width, vp.origin.y);
        clearBar(0.f, vp.getMaxY(), fb.width, fb.height - vp.getMaxY());
        clearBar(0.f, vp.origin.y, vp.origin.x, vp.size.height);
        clearBar(vp.getMaxX(), vp.origin.y, fb.width - vp.getMaxX(), vp.size.height);
        if (scissored) f.Disable(GL_SCISSOR_TEST);
    }
    f.Viewport(static_cast<GLint>(vp.origin.x), static_cast<GLint>(vp.origin.y),
               static_cast<GLsizei>(vp.size.width), static_cast<GLsizei>(vp.size.height));
    setProjection(getDesignSize().width, getDesignSize().height);
    ENGINE_GL_CHECK("clearing the screen");
}

void GLRenderer::beginFrame() {
    Renderer::beginFrame();
}

void GLRenderer::endFrame() {
    Renderer::endFrame();
    ENGINE_GL_CHECK("ending the frame");
}

// Moves arriving pictures on without needing them complete: false lets uploadBands() stop early,
// where bindTexture() passes true because it is about to draw.
void GLRenderer::serviceUploads() {
    if (!_ready) return;
    // A copy: a texture whose last band goes up leaves the list.
    const std::vector<Texture2D*> arriving = Texture2D::arrivingInBands();
    // Only what a worker decoded ahead goes up now; a picture decoded as it is taken waits for
    // its first draw, so one nobody looks at yet (a help page two swipes away) costs nothing.
    for (Texture2D* texture : arriving) {
        if (texture->_bands->decodesAhead()) uploadBands(texture, false);
    }
}

// Returns true when a new name was made. Such a name has no storage yet, so bindTexture() marks
// the texture dirty on it. Names from a lost context are zeroed, not deleted, since the same
// numbers may belong to other objects in the new one.
bool GLRenderer::ensureTextureName(Texture2D& texture) {
    if (texture._glGeneration != glContextGeneration()) {
        // Made in a context that is gone: the names mean nothing in this one.
        texture._glName = 0;
        texture._glFramebuffer = 0;
        texture._glStencil = 0;
    }
    if (texture._glName != 0) return false;
    gl().GenTextures(1, &texture._glName);
    texture._glGeneration = glContextGeneration();
    return true;
}

// Allocates the full picture once, then fills it row range by row range, over several calls if
// need be. _bands must be set on entry. The texture ends up bound on unit 0, and the cached
// binding says so.
void GLRenderer::uploadBands(Texture2D* texture, bool toTheEnd) {
    const GLFunctions& f = gl();
    const bool stale = texture->_glGeneration != glContextGeneration();
    if (stale && texture->_bandStorage) {
        // The context went while the bands came: what went up is gone, the file has it all.
        texture->endBands();
        texture->_glDirty = true;
        if (!texture->readSourceInBands()) return;
    }
    ensureTextureName(*texture);
    f.ActiveTexture(GL_TEXTURE0);
    f.BindTexture(GL_TEXTURE_2D, texture->_glName);
    _boundTexture = texture->_glName;
    if (texture->_glDirty) {
        // The batch's nearest flag is not known here; bindTexture() compares _glLinear afterwards
        // and switches the filter if needed.
        applyFilter(*texture, texture->_linear);
        f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Clearing this also keeps bindTexture() from uploading the whole picture again right
        // after the bands.
        texture->_glDirty = false;
    }
    if (!texture->_bandStorage) {
        // A null pointer reserves storage with undefined contents. _bandStorage keeps later calls
        // from reserving it again, which would discard the rows already sent.
        f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->_width, texture->_height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        texture->_bandStorage = true;
    }
    TextureBands& bands = *texture->_bands;
    TextureBands::Band band;
    while (bands.take(band, toTheEnd)) {
        f.TexSubImage2D(GL_TEXTURE_2D, 0, 0, band.firstRow, texture->_width, band.rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, band.rgba.data());
        bands.giveBack(std::move(band));
    }
    if (bands.ended()) {
        if (const std::string failure = bands.failure(); !failure.empty()) {
            // Half a picture would show as garbage; none shows as a missing one does.
            logError("texture: %s broke off part-way (%s); it is drawn as a missing picture",
                     bands.source().c_str(), failure.c_str());
            const uint8_t transparent[4] = {0, 0, 0, 0};
            // Redefining the level as one clear texel keeps the quad's 0 to 1 coordinates valid:
            // they all sample that texel.
            f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         transparent);
        }
        // bands refers to the texture's own object, so the source and failure texts are read
        // before this call and it is not used after.
        texture->endBands();
    }
    ENGINE_GL_CHECK("uploading a texture in bands");
}

// Filters belong to the texture bound on the active unit, so the caller binds it first. _glLinear
// records what GL was last told.
void GLRenderer::applyFilter(Texture2D& texture, bool linear) {
    const GLFunctions& f = gl();
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    texture._glLinear = linear;
}

// Makes the texture ready to sample on the given unit, uploading or allocating it if GL lacks it,
// and leaves unit 0 active. Only unit 0's binding is cached. A null texture binds the white texel.
bool GLRenderer::bindTexture(Texture2D* texture, int unit, bool nearest) {
    const GLFunctions& f = gl();
    GLuint name = _whiteTexture;
    if (texture && !texture->_renderTarget) {
        // A picture from a file that the GPU no longer holds comes back in bands too, never
        // whole beside the GPU's copy; one arriving in bands is needed whole now.
        const bool fresh = texture->_glGeneration != glContextGeneration();
        if (!texture->_bands && (fresh || texture->_glDirty)) texture->readSourceInBands();
        if (texture->_bands) uploadBands(texture, true);
    }
    if (texture) {
        // A new name needs its storage and parameters set, whatever the dirty flag said before.
        if (ensureTextureName(*texture)) texture->_glDirty = true;
        name = texture->_glName;
        if (texture->_glDirty) {
            f.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            f.BindTexture(GL_TEXTURE_2D, name);
            applyFilter(*texture, texture->_linear && !nearest);
            // GL ES 2 cannot sample a texture whose sides are not powers of two unless it clamps
            // at both edges and uses no mipmaps.
            f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            if (!texture->_renderTarget) {
                const bool havePixels = texture->ensurePixels();
                f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->_width, texture->_height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE,
                             havePixels ? texture->_pixels.data() : nullptr);
                // The GPU holds them now; a picture from a file can be read again.
                texture->uploaded();
            } else if (texture->_glFramebuffer == 0) {
                // Storage only, to be drawn into. A target that has a framebuffer already has its
                // storage; after a context loss ensureTextureName() zeroes the framebuffer, so
                // this runs again.
                f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->_width, texture->_height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            }
            texture->_glDirty = false;
            ENGINE_GL_CHECK("uploading a texture");
            if (unit == 0) {
                _boundTexture = name;
            } else {
                f.ActiveTexture(GL_TEXTURE0);
            }
            return true;
        }
    }
    // Units above 0 are not tracked and are bound each time.
    if (unit != 0 || _boundTexture != name) {
        f.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        f.BindTexture(GL_TEXTURE_2D, name);
        if (unit == 0) _boundTexture = name;
    }
    // One texture may be drawn both ways in a frame. If it is linear and this batch asks for
    // nearest, the wanted value is false; with _glLinear still true, the filter is switched, and
    // switched back by the next batch that wants it smooth.
    if (texture && texture->_glLinear != (texture->_linear && !nearest)) {
        applyFilter(*texture, texture->_linear && !nearest);
    }
    if (unit != 0) f.ActiveTexture(GL_TEXTURE0);
    return true;
}

// Makes the program current and sends its matrix and uniforms. One that does not compile is
// replaced by the standard program; null comes back only when that is absent or fails as well.
GLProgram* GLRenderer::useProgram(GLProgram* requested, const UniformValues* nodeValues) {
    GLProgramCache& cache = GLProgramCache::getInstance();
    GLProgram* program =
        requested ? requested : cache.getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR);
    if (program && !program->compile()) {
        program = cache.getGLProgram(GLProgramCache::POSITION_TEXTURE_COLOR);
        if (program && !program->compile()) return nullptr;
    }
    if (!program) return nullptr;
    const GLFunctions& f = gl();
    if (_boundProgram != program->_glName) {
        f.UseProgram(program->_glName);
        _boundProgram = program->_glName;
        _programProjectionSerial = 0;
    }
    // Sent for each batch, because a switch of render target changes the projection while the
    // program may stay bound.
    if (program->_mvpLocation >= 0) {
        f.UniformMatrix4fv(program->_mvpLocation, 1, GL_FALSE, _projection);
    }
    if (program->_textureLocation >= 0) f.Uniform1i(program->_textureLocation, 0);
    applyUniforms(*program, nodeValues);
    return program;
}

// The program must be in use, as glUniform calls act on the current one. A location is looked up
// once per link; a missing uniform is remembered as -1 and skipped from then on.
void GLRenderer::applyUniform(GLProgram& program, const std::string& name, const UniformValue& u) {
    const GLFunctions& f = gl();
    auto [it, added] = program._locations.try_emplace(name, -1);
    if (added) it->second = f.GetUniformLocation(program._glName, name.c_str());
    const GLint location = it->second;
    if (location < 0) return;
    switch (u.type) {
        case UniformValue::Type::Float:
            f.Uniform1f(location, u.f[0]);
            break;
        case UniformValue::Type::Vec2:
            f.Uniform2f(location, u.f[0], u.f[1]);
            break;
        case UniformValue::Type::Vec3:
            f.Uniform3f(location, u.f[0], u.f[1], u.f[2]);
            break;
        case UniformValue::Type::Vec4:
            f.Uniform4f(location, u.f[0], u.f[1], u.f[2], u.f[3]);
            break;
        case UniformValue::Type::Int:
            f.Uniform1i(location, u.i);
            break;
        case UniformValue::Type::Texture:
            // Unit 0 (a reset sampler) is the node's own texture, bound with the batch.
            if (u.i > 0) bindTexture(u.texture, u.i);
            f.Uniform1i(location, u.i);
            break;
    }
}

// Sends defaults, then resets, then the node's values. Say the program has strength = 1 by default
// and node A sets strength = 0.5 and time = 3: A's two values are sent and time is noted in
// _nodeOnly. If node B then draws with no values, strength goes back to 1, time is zeroed and its
// note is erased.
void GLRenderer::applyUniforms(GLProgram& program, const UniformValues* nodeValues) {
    const UniformValues* node = nodeValues && !nodeValues->empty() ? nodeValues : nullptr;
    for (const auto& [name, u] : program._uniforms.entries()) {
        if (!node || !node->find(name)) applyUniform(program, name, u);
    }
    // GL keeps a uniform's value on the program: one that only an earlier node set goes back
    // to its initial zero, or this node would draw with that node's value.
    for (auto it = program._nodeOnly.begin(); it != program._nodeOnly.end();) {
        if (node && node->find(it->first)) {
            ++it;
            continue;
        }
        // A default may have been added since the node set this name. The loop above has then just
        // sent it, and a zero must not overwrite it.
        if (!program._uniforms.find(it->first)) {
            UniformValue zero;
            zero.type = it->second;
            applyUniform(program, it->first, zero);
        }
        it = program._nodeOnly.erase(it);
    }
    if (!node) return;
    for (const auto& [name, u] : node->entries()) {
        applyUniform(program, name, u);
        if (!program._uniforms.find(name)) program._nodeOnly[name] = u.type;
    }
}

// Draws one batch with the state it carries. Indices are 16 bits wide, so a batch can address at
// most 65536 vertices.
void GLRenderer::submitBatch(const Batch& batch) {
    if (!_ready) return;
    const GLFunctions& f = gl();
    GLProgram* requested = batch.state.program;
    // Untextured fills skip sampling the white texel: the same colour, less work per pixel.
    const bool noValues = !batch.state.uniforms || batch.state.uniforms->empty();
    if (!batch.state.texture && noValues &&
        (!requested || requested == GLProgramCache::getInstance().getGLProgram(
                                        GLProgramCache::POSITION_TEXTURE_COLOR))) {
        requested = GLProgramCache::getInstance().getGLProgram(GLProgramCache::POSITION_COLOR);
    }
    GLProgram* program = useProgram(requested, batch.state.uniforms);
    if (!program) return;
    // Bound after useProgram(), because a texture uniform that arrives in bands is uploaded
    // through unit 0 and would replace the node's texture there.
    bindTexture(batch.state.texture, 0, batch.state.nearest);
    if (!(_blend == batch.state.blend)) {
        _blend = batch.state.blend;
        const BlendFunc b = batch.state.blend;
        // Drawing without blending spares the rasterizer reading what is under each pixel.
        if (b == BlendFunc::DISABLE) {
            f.Disable(GL_BLEND);
        } else {
            f.Enable(GL_BLEND);
            // Alpha gets its own factors so that coverage adds up properly in a render target: 0.5
            // drawn over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75. Using source alpha as the factor
            // here as well would give 0.25 + 0.25 = 0.5, and a DrawingCache texture would come out
            // too transparent.
            f.BlendFuncSeparate(b.src, b.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    f.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Specifying the whole buffer anew lets the driver supply fresh storage instead of waiting for
    // earlier draws that still read the old.
    f.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount * sizeof(Vertex)),
                 batch.vertices, GL_STREAM_DRAW);
    f.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    f.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indexCount * sizeof(uint16_t)), batch.indices,
                 GL_STREAM_DRAW);
    f.EnableVertexAttribArray(kPositionAttrib);
    f.EnableVertexAttribArray(kColorAttrib);
    f.EnableVertexAttribArray(kTexCoordAttrib);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER, so the vertex buffer has to
    // be bound by now. The last argument is a byte offset into it.
    f.VertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    f.VertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    f.VertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    // With an index buffer bound, the null pointer means offset 0 in it.
    f.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   nullptr);
    ENGINE_GL_CHECK("drawing a batch");
}

// Intersects the boxes of the levels that clip by scissor. Two spanning x from 0 to 100 and from
// 60 to 160 leave 60 to 100.
void GLRenderer::applyScissor(const std::vector<StencilLevel>& levels) {
    const GLFunctions& f = gl();
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const StencilLevel& l : levels) {
        if (!l.scissor) continue;
        if (!any) {
            x0 = l.x0, y0 = l.y0, x1 = l.x1, y1 = l.y1;
        } else {
            x0 = std::max(x0, l.x0), y0 = std::max(y0, l.y0);
            x1 = std::min(x1, l.x1), y1 = std::min(y1, l.y1);
        }
        any = true;
    }
    // Scissor boxes are screen pixels; a render target is a surface of its own.
    if (!any || _currentTarget) {
        // applyRenderTarget() calls this again on the way back to the screen, which restores the
        // box.
        f.Disable(GL_SCISSOR_TEST);
        return;
    }
    f.Enable(GL_SCISSOR_TEST);
    // Boxes that do not meet give x1 < x0, for example 50 and 80. The width is then held at 0,
    // which draws nothing; GL would reject a negative one and keep the previous box.
    f.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Sets the GL state for the open clipping levels, outermost first. Scissor levels go to
// applyScissor() and take no stencil bit; the rest get bits in order. The innermost level is
// either being written, or all of them are being tested.
void GLRenderer::applyStencil(const std::vector<StencilLevel>& all) {
    if (!_ready) return;
    const GLFunctions& f = gl();
    // Kept so that applyRenderTarget() can work out the scissor again when the target changes.
    _openLevels = all;
    applyScissor(all);
    _stencilLevels.clear();
    for (const StencilLevel& l : all) {
        if (!l.scissor) _stencilLevels.push_back(l);
    }
    const std::vector<StencilLevel>& levels = _stencilLevels;
    const size_t depth = std::min<size_t>(levels.size(), kStencilBits);
    if (depth == 0) {
        f.Disable(GL_STENCIL_TEST);
        // Colour writes are off while a stencil is written, and both masks also limit glClear, so
        // they are opened again once no stencil level is left.
        f.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        f.StencilMask(0xFF);
        return;
    }
    f.Enable(GL_STENCIL_TEST);
    // The third level, for example, owns bit 1 << 2 = 4.
    const GLuint bit = 1u << (depth - 1);
    const StencilLevel& top = levels[depth - 1];
    if (levels.size() == depth && top.writing) {
        // This level's bit starts empty; the stencil's fragments set it.
        f.StencilMask(bit);
        f.ClearStencil(0);
        f.Clear(GL_STENCIL_BUFFER_BIT);
        // The shape sets its bit wherever it falls, without testing the outer levels; they take
        // part later, when the content is tested against all bits together.
        f.StencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        f.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        f.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    GLuint ref = 0;
    GLuint mask = 0;
    // A pixel passes when each level's bit is set, or unset for an inverted level. With three
    // levels of which the second is inverted, mask is 7 and ref is 5.
    for (size_t i = 0; i < depth; ++i) {
        const GLuint b = 1u << i;
        mask |= b;
        if (!levels[i].inverted) ref |= b;
    }
    f.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Content is tested against the bits but must not change them.
    f.StencilMask(0);
    f.StencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    f.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    ENGINE_GL_CHECK("setting the stencil");
}

// Makes sure the target has a texture and a framebuffer. bindTexture() has to come first: it
// reserves the texture's storage, without which the framebuffer could not be complete, and does so
// only while no framebuffer exists.
bool GLRenderer::prepareTarget(Texture2D* target) {
    const GLFunctions& f = gl();
    bindTexture(target, 0);
    if (target->_glFramebuffer != 0) return true;
    f.GenFramebuffers(1, &target->_glFramebuffer);
    f.BindFramebuffer(GL_FRAMEBUFFER, target->_glFramebuffer);
    f.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_glName, 0);
    if (target->_withStencil) {
        f.GenRenderbuffers(1, &target->_glStencil);
        f.BindRenderbuffer(GL_RENDERBUFFER, target->_glStencil);
        // The same size as the colour texture, as GL ES 2 requires of a framebuffer's attachments.
        f.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target->_width, target->_height);
        f.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target->_glStencil);
    }
    const GLenum status = f.CheckFramebufferStatus(GL_FRAMEBUFFER);
    ENGINE_GL_CHECK("creating a render target");
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("renderer: render target %dx%d is incomplete (0x%04x)", target->_width,
                 target->_height, status);
        return false;
    }
    return true;
}

// Switches drawing to a texture, or back to the screen when target is null, and sets the viewport
// and projection to suit.
void GLRenderer::applyRenderTarget(Texture2D* target, const Color4F* clearColor) {
    if (!_ready) return;
    const GLFunctions& f = gl();
    // Set before applyScissor(), which reads it to decide whether the screen's boxes apply.
    _currentTarget = target;
    applyScissor(_openLevels);
    if (!target) {
        f.BindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
        const Rect& vp = getViewport();
        f.Viewport(static_cast<GLint>(vp.origin.x), static_cast<GLint>(vp.origin.y),
                   static_cast<GLsizei>(vp.size.width), static_cast<GLsizei>(vp.size.height));
        setProjection(getDesignSize().width, getDesignSize().height);
        return;
    }
    if (!prepareTarget(target)) {
        f.BindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
        return;
    }
    f.BindFramebuffer(GL_FRAMEBUFFER, target->_glFramebuffer);
    f.Viewport(0, 0, target->_width, target->_height);
    // Node units, not pixels: 512 pixels at 2 pixels per unit show 256 units.
    setProjection(static_cast<float>(target->_width) / target->_pixelsPerUnit,
                  static_cast<float>(target->_height) / target->_pixelsPerUnit);
    if (clearColor) {
        f.ClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        // applyStencil() may have left the mask at 0, and the clear would then not touch the
        // stencil. The scissor is already off for a target, so the whole surface is cleared.
        f.StencilMask(0xFF);
        f.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    ENGINE_GL_CHECK("binding a render target");
}

// Reads from the framebuffer bound at the time, four bytes per pixel, bottom row first. On failure
// out is left empty.
bool GLRenderer::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (!_ready || width <= 0 || height <= 0) return false;
    // Queued batches have not reached GL yet and would be missing from the pixels.
    flush();
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    ENGINE_GL_CHECK("reading pixels");
    return true;
}

// Without a working GL renderer the base class answers instead.
bool GLRenderer::capture(const std::string& path) {
    if (!_ready) return Renderer::capture(path);
    const GLFunctions& f = gl();
    // A render target may still be bound, and glReadPixels would read that.
    f.BindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    // The whole frame, letterbox included: a picture of the screen has the screen's size,
    // which the design area's rounded viewport may miss by a pixel.
    const Size& frame = getFramebufferSize();
    // Rounded, since a float size a hair under a whole number would lose a pixel if truncated.
    const int w = static_cast<int>(std::lround(frame.width));
    const int h = static_cast<int>(std::lround(frame.height));
    std::vector<uint8_t> pixels;
    if (!readPixels(0, 0, w, h, pixels)) return false;
    return ScreenCaptureWriter::writeBottomUpRGBA(path, w, h, pixels);
}

}  // namespace engine
