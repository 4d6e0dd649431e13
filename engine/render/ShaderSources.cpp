/*
 * GLSL sources for one vertex stage and the three fragment stages that pair with it. They meet in
 * the varyings v_fragmentColor and v_texCoord, whose names and types must agree on both sides.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

const char* const ShaderSources::positionTextureColorVert = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const ShaderSources::positionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// Alpha equal to the threshold is discarded too: at 0.5, alpha 0.5 goes and 0.6 stays.
const char* const ShaderSources::positionTextureColorAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = c;
}
)";

// Leaves out v_texCoord; a varying that the vertex stage writes may go undeclared here, so the
// shared vertex source still links.
const char* const ShaderSources::positionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace engine
