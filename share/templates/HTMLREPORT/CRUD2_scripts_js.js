// Scripts of the CRUD matrix pages (filled in with the diagram pages).
