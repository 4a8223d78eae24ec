#version 330 core
// The shadow pass's program where the driver lets a vertex shader choose the
// layer: each draw goes to the one cube face it is for, and no geometry stage
// copies its triangles. Drivers without either extension never compile it.
#extension GL_ARB_shader_viewport_layer_array : enable
#extension GL_AMD_vertex_shader_layer : enable
layout(location = 0) in vec3 position;

uniform mat4 modelMatrix;
// The face's matrix and its index among +X, -X, +Y, -Y, +Z, -Z.
uniform mat4 cm_face_mat;
uniform int cm_face;

void main()
{
    // The world position first, then the face's projection, in the order
    // the geometry stage takes them: both ways store the same depths.
    vec4 world = modelMatrix * vec4(position, 1.0);
    gl_Position = cm_face_mat * world;
    gl_Layer = cm_face;
}
