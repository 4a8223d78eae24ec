#version 330 core
// Every triangle goes to all six faces of the light's depth cube in one draw,
// or, when only part of one face is redrawn, to that face alone.
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;

uniform mat4 cm_mat[6];
// The one face to draw, or -1 for all six.
uniform int cm_face;

// True when all three corners lie beyond one clip plane, so the face would clip the triangle away anyway.
bool outsideFace(vec4 a, vec4 b, vec4 c)
{
    return (a.x > a.w && b.x > b.w && c.x > c.w) || (a.x < -a.w && b.x < -b.w && c.x < -c.w) ||
           (a.y > a.w && b.y > b.w && c.y > c.w) || (a.y < -a.w && b.y < -b.w && c.y < -c.w) ||
           (a.z < -a.w && b.z < -b.w && c.z < -c.w);
}

void main()
{
    int first = cm_face < 0 ? 0 : cm_face;
    int last = cm_face < 0 ? 5 : cm_face;
    for (int face = first; face <= last; ++face) {
        vec4 a = cm_mat[face] * gl_in[0].gl_Position;
        vec4 b = cm_mat[face] * gl_in[1].gl_Position;
        vec4 c = cm_mat[face] * gl_in[2].gl_Position;
        if (outsideFace(a, b, c))
            continue;
        gl_Layer = face;
        gl_Position = a;
        EmitVertex();
        gl_Layer = face;
        gl_Position = b;
        EmitVertex();
        gl_Layer = face;
        gl_Position = c;
        EmitVertex();
        EndPrimitive();
    }
}
