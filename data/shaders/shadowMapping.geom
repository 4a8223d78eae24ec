#version 330 core
// Every triangle goes to all six faces of the light's depth cube in one draw.
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;

uniform mat4 cm_mat[6];

// True when all three corners lie beyond one clip plane, so the face would clip the triangle away anyway.
bool outsideFace(vec4 a, vec4 b, vec4 c)
{
    return (a.x > a.w && b.x > b.w && c.x > c.w) || (a.x < -a.w && b.x < -b.w && c.x < -c.w) ||
           (a.y > a.w && b.y > b.w && c.y > c.w) || (a.y < -a.w && b.y < -b.w && c.y < -c.w) ||
           (a.z < -a.w && b.z < -b.w && c.z < -c.w);
}

void main()
{
    for (int face = 0; face < 6; ++face) {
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
